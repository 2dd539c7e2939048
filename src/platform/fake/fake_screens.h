/*
 * Answers questions about monitors, windows and the pointer from fields a test sets, and stores
 * the new position or size when a window is moved or resized. Calls that name a window first pass
 * `check`, which reports a missing window or an error the test planted for that operation. Only
 * then do they read or change state, and the commands among them add a line to the log shared with
 * the host. Values are kept as given: the scale is reported but never applied to them.
 */
#pragma once
// Monitors and window geometry that tests set up and inspect.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/screens.h"

namespace brisel {

class FakeScreens : public Screens {
 public:
  using Labels = std::set<std::string, std::less<>>;

  // Each value is set separately, so a test that moves a window to another monitor must also
  // change `monitor` and `scale` itself.
  struct Geometry {
    Point outer;
    Size size;
    Point content_offset;  // of the content area inside the frame
    double scale = 1;
    std::optional<std::size_t> monitor;  // the window's current monitor
  };

  // Shares the host's windows, visible set and log of window operations.
  FakeScreens(const Labels& windows, Labels& visible, std::vector<std::string>& ops)
      : windows_(windows), visible_(visible), ops_(ops) {}

  std::vector<Monitor> monitor_list;
  // Unset, or past the end of the list, it answers as no primary monitor.
  std::optional<std::size_t> primary;  // index into monitor_list
  // An existing window without an entry gets a default one when first asked about, with scale 1
  // and no current monitor.
  std::map<std::string, Geometry, std::less<>> geometry;
  CursorPosition cursor;
  // Whether the screen tells of the pointer's moves, and whom it tells while watched.
  bool tells_moves = false;
  // Empty while nobody watches; a test calls it to play a pointer move.
  std::function<void()> on_move;
  // An operation's error text, keyed as "outer_position main", "monitors", "cursor", ...
  std::map<std::string, std::string, std::less<>> failures;

  Result<std::vector<Monitor>> monitors(std::string_view window) override {
    // The window must exist, but the failure key is the bare "monitors", so one planted error
    // reaches whichever window asks.
    if (auto e = check("monitors", window, false)) return std::unexpected(*e);
    return monitor_list;
  }
  Result<std::optional<Monitor>> primary_monitor(std::string_view window) override {
    if (auto e = check("primary", window, false)) return std::unexpected(*e);
    return at(primary);
  }
  Result<std::optional<Monitor>> current_monitor(std::string_view window) override {
    if (auto e = check("current", window)) return std::unexpected(*e);
    return at(geometry[std::string(window)].monitor);
  }
  Result<double> scale_factor(std::string_view window) override {
    if (auto e = check("scale", window)) return std::unexpected(*e);
    return geometry[std::string(window)].scale;
  }
  Result<Point> outer_position(std::string_view window) override {
    if (auto e = check("outer_position", window)) return std::unexpected(*e);
    return geometry[std::string(window)].outer;
  }
  Result<Size> outer_size(std::string_view window) override {
    if (auto e = check("outer_size", window)) return std::unexpected(*e);
    return geometry[std::string(window)].size;
  }
  Result<Point> inner_position(std::string_view window) override {
    if (auto e = check("inner_position", window)) return std::unexpected(*e);
    const Geometry& g = geometry[std::string(window)];
    // A frame at 100,50 with a content offset of 4,30 puts the content at 104,80.
    return Point{g.outer.x + g.content_offset.x, g.outer.y + g.content_offset.y};
  }
  Result<void> set_position(std::string_view window, Point p) override {
    // A planted failure returns before the geometry and the log change, so a failed move leaves no
    // trace.
    if (auto e = check("move", window)) return std::unexpected(*e);
    geometry[std::string(window)].outer = p;
    // The line reads "move 10,20 main", and `outer_position` answers the new point from now on.
    log("move " + std::to_string(p.x) + "," + std::to_string(p.y), window);
    return {};
  }
  Result<void> set_size(std::string_view window, Size s) override {
    if (auto e = check("size", window)) return std::unexpected(*e);
    geometry[std::string(window)].size = s;
    log("size " + std::to_string(s.width) + "x" + std::to_string(s.height), window);
    return {};
  }
  Result<bool> is_visible(std::string_view window) override {
    if (auto e = check("visible", window)) return std::unexpected(*e);
    // This is the host's own set, so a window shown through the host is visible here at once.
    return visible_.contains(window);
  }
  Result<void> set_always_on_top(std::string_view window, bool on) override {
    if (auto e = check("on_top", window)) return std::unexpected(*e);
    // The log is the only record of this setting; no field keeps it.
    log(on ? "on_top true" : "on_top false", window);
    return {};
  }
  Result<void> set_ignore_cursor_events(std::string_view window, bool ignore) override {
    if (auto e = check("ignore", window)) return std::unexpected(*e);
    log(ignore ? "ignore true" : "ignore false", window);
    return {};
  }
  bool watch_pointer_moves(std::function<void()> moved) override {
    // On refusal `moved` is dropped and a previous watcher stays. When accepted, the new watcher
    // replaces the old one.
    if (!tells_moves) return false;
    on_move = std::move(moved);
    return true;
  }
  void stop_pointer_moves() override { on_move = nullptr; }
  Result<CursorPosition> cursor_position() override {
    // No window is involved, so `check` is bypassed and the key is just "cursor".
    if (auto it = failures.find("cursor"); it != failures.end()) return std::unexpected(it->second);
    return cursor;
  }

 private:
  // Gives the error text, or nothing when the call may go on. A missing window wins over a planted
  // failure. `check("move", "main")` looks up "move main"; with `per_window` false the operation
  // name alone is the key. An error keeps coming back until the test removes it.
  std::optional<std::string> check(std::string_view op, std::string_view window, bool per_window = true) const {
    if (!windows_.contains(window)) return "no existe la ventana " + std::string(window);
    std::string key(op);
    if (per_window) key += " " + std::string(window);
    if (auto it = failures.find(key); it != failures.end()) return it->second;
    return std::nullopt;
  }
  std::optional<Monitor> at(std::optional<std::size_t> index) const {
    // An index left over after the list shrank counts as no monitor instead of reading past the
    // end.
    if (!index || *index >= monitor_list.size()) return std::nullopt;
    return monitor_list[*index];
  }
  void log(std::string op, std::string_view window) { ops_.push_back(op + " " + std::string(window)); }

  // References into the owner's members, which must outlive this object. The set of windows is
  // only read here.
  const Labels& windows_;
  Labels& visible_;
  std::vector<std::string>& ops_;
};

}  // namespace brisel
