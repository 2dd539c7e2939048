#pragma once
// Monitors and window geometry, all in physical pixels of the global screen
// space. Every operation is called on the main thread.
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/result.h"

namespace brisel {

struct Point {
  std::int32_t x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  std::uint32_t width = 0, height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// The part of a monitor that desktop panels leave free.
struct WorkArea {
  std::int32_t x = 0, y = 0;
  std::uint32_t width = 0, height = 0;
};

struct Monitor {
  std::optional<std::string> name;
  std::uint32_t width = 0, height = 0;
  std::int32_t x = 0, y = 0;
  WorkArea work;
  double scale = 1;  // physical pixels per logical pixel
};

struct CursorPosition {
  double x = 0, y = 0;
};

class Screens {
 public:
  virtual ~Screens() = default;

  // The monitors in the platform's fixed order, as seen from a window.
  virtual Result<std::vector<Monitor>> monitors(std::string_view window) = 0;
  virtual Result<std::optional<Monitor>> primary_monitor(std::string_view window) = 0;
  // The monitor the window lies on, if any.
  virtual Result<std::optional<Monitor>> current_monitor(std::string_view window) = 0;
  virtual Result<double> scale_factor(std::string_view window) = 0;

  // The window's frame and the top-left corner of its content.
  virtual Result<Point> outer_position(std::string_view window) = 0;
  virtual Result<Size> outer_size(std::string_view window) = 0;
  virtual Result<Point> inner_position(std::string_view window) = 0;
  virtual Result<void> set_position(std::string_view window, Point position) = 0;
  virtual Result<void> set_size(std::string_view window, Size size) = 0;

  virtual Result<bool> is_visible(std::string_view window) = 0;
  virtual Result<void> set_always_on_top(std::string_view window, bool on) = 0;
  // When set, mouse events go to whatever lies beneath the window.
  virtual Result<void> set_ignore_cursor_events(std::string_view window, bool ignore) = 0;
  virtual Result<CursorPosition> cursor_position() = 0;
  // Calls `moved` on the main thread whenever the pointer moves, anywhere on
  // the screen, until stop_pointer_moves(). Answers false where the platform
  // cannot tell; the caller then keeps polling.
  virtual bool watch_pointer_moves(std::function<void()> moved) {
    (void)moved;
    return false;
  }
  virtual void stop_pointer_moves() {}
};

}  // namespace brisel
