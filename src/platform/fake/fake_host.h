/*
 * Stands in for the desktop in tests: calls are answered from public fields that a test fills in
 * beforehand and reads afterwards, with no real windows behind them. Window operations pass one
 * check that refuses unknown labels and adds a line to a log; the screens object writes to the
 * same log, so the order of operations across both can be compared. Posted tasks, timers and
 * thread bodies are stored instead of run, and a test turns the first two by hand. Blocking work
 * and the file chooser answer within the call itself.
 */
#pragma once
// A host that records what the program asks of it, for tests.
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "config/windows.h"
#include "ipc/result.h"
#include "platform/fake/fake_screens.h"
#include "platform/host.h"

namespace brisel {

class FakeHost : public Host {
 public:
  // Starts with each label of `window_label::all` existing and none visible. Erasing a label from
  // `windows_` makes later operations on that window fail.
  FakeHost() : windows_(window_label::all.begin(), window_label::all.end()) {}

  // Which windows exist and which are visible.
  std::set<std::string, std::less<>> windows_;
  std::set<std::string, std::less<>> visible_;
  // Every window operation, as "show main", "hide popup", ...
  std::vector<std::string> ops;
  std::vector<std::pair<std::string, Json>> emitted;
  // The same events as the page reads them, keys in the order sent.
  std::vector<std::pair<std::string, std::string>> emitted_text;
  std::vector<std::function<void()>> posted;
  std::optional<int> exit_code;

  bool has_window(std::string_view label) const override { return windows_.contains(label); }
  bool show_window(std::string_view label) override {
    // Recorded first, so an unknown label changes neither the log nor the visible set. Showing a
    // window twice logs two lines but keeps one entry in the set.
    if (!record("show", label)) return false;
    visible_.emplace(label);
    return true;
  }
  bool hide_window(std::string_view label) override {
    if (!record("hide", label)) return false;
    visible_.erase(std::string(label));
    return true;
  }
  bool unminimize_window(std::string_view label) override { return record("unminimize", label); }
  bool focus_window(std::string_view label) override { return record("focus", label); }
  bool is_window_visible(std::string_view label) const override { return visible_.contains(label); }
  // Must stay declared after `windows_`, `visible_` and `ops`: it is built with references to them
  // and shares this host's own state.
  FakeScreens screens_{windows_, visible_, ops};
  Screens& screens() override { return screens_; }
  bool emit(std::string_view event, const OrderedJson& payload) override {
    emitted.emplace_back(std::string(event), Json(payload));
    emitted_text.emplace_back(std::string(event), to_text(payload));
    return true;
  }
  // Events sent to one window, as {label, event, payload}.
  std::vector<std::tuple<std::string, std::string, Json>> emitted_to;
  bool emit_to(std::string_view label, std::string_view event, const OrderedJson& payload) override {
    // An unknown label is refused and nothing is kept, whereas `emit` succeeds whatever windows
    // exist.
    if (!windows_.contains(label)) return false;
    emitted_to.emplace_back(std::string(label), std::string(event), Json(payload));
    return true;
  }
  // Keys grabbed, by their grabber's form; keys in `held_elsewhere` cannot be grabbed.
  // `grabs` says how the desktop takes a key; `refusals` keeps what runs when it says no.
  std::map<std::string, std::function<void()>> grabbed;
  std::set<std::string> held_elsewhere;
  KeyGrab grabs = KeyGrab::Held;
  std::map<std::string, std::function<void()>> refusals;
  KeyGrab grab_key(const std::string& grab, std::function<void()> pressed, std::function<void()> refused) override {
    // Checked before `grabs`, so a key that is held answers Taken even in a session set to
    // Impossible. Both callbacks are dropped on either of these early returns.
    if (held_elsewhere.contains(grab) || grabbed.contains(grab)) return KeyGrab::Taken;
    if (grabs == KeyGrab::Impossible) return grabs;
    grabbed.emplace(grab, std::move(pressed));
    // `ungrab_key` leaves the refusal behind, so a key grabbed a second time must overwrite it; a
    // plain `emplace` would keep the callback of the first grab.
    refusals.insert_or_assign(grab, std::move(refused));
    return grabs;
  }
  void ungrab_key(const std::string& grab) override { grabbed.erase(grab); }
  void release_instance() override { ops.push_back("release instance"); }
  bool claim_instance() override {
    ops.push_back("claim instance");
    return true;
  }
  std::vector<std::string> args;
  const std::vector<std::string>& launch_args() const override { return args; }
  bool post_main(std::function<void()> task) override {
    // Waits here until `run_posted`, so the caller finishes before its task starts, as on a real
    // main loop.
    posted.push_back(std::move(task));
    return true;
  }
  // No time passes here: `step` serves as the value that `tick_timers` compares against.
  void every(std::chrono::milliseconds step, std::function<bool()> tick) override { timers.emplace_back(step, std::move(tick)); }
  // Turns every running timer once, or only those of `step`, dropping those
  // that stop; timers started meanwhile wait for the next turn.
  void tick_timers(std::optional<std::chrono::milliseconds> step = std::nullopt) {
    // The list is emptied before any tick runs, so a tick that calls `every` appends to a fresh
    // vector and not to the one being walked.
    auto turning = std::exchange(timers, {});
    // The step is compared first, so timers of another step are neither called nor dropped. With
    // timers of 100 ms and 250 ms, `tick_timers(100ms)` calls the first alone and removes it if it
    // answers false.
    std::erase_if(turning, [&](auto& t) { return (!step || t.first == *step) && !t.second(); });
    // Survivors go before the timers started during this turn, which keeps the order in which they
    // were started.
    turning.insert(turning.end(), std::make_move_iterator(timers.begin()), std::make_move_iterator(timers.end()));
    timers = std::move(turning);
  }
  std::vector<std::pair<std::chrono::milliseconds, std::function<bool()>>> timers;
  // Runs the work at once, as if the pool and the main loop had turned.
  void spawn_blocking(std::function<Reply()> work, Answer answer) override { answer(work()); }
  // Returns to the caller, unlike a process that ends: code after the call still runs, and a later
  // call overwrites the code.
  void exit(int code) override { exit_code = code; }
  void start_thread(std::function<void()> body) override { threads.push_back(std::move(body)); }
  void choose_file(std::string title, std::function<void(std::optional<std::string>)> done) override {
    chooser_titles.push_back(std::move(title));
    // `done` runs before `choose_file` returns. An unset `chosen_file` plays the user closing the
    // chooser.
    done(chosen_file);
  }

  std::vector<TrayItem> tray;
  std::map<std::string, std::vector<VisiblePart>> visible_parts;
  std::optional<std::string> chosen_file;
  std::vector<std::string> chooser_titles;
  std::string tray_tooltip;
  std::optional<std::string> tray_failure;
  std::function<void(std::string)> deep_link_listener;
  // Unset stands for links that cannot be read; an empty vector stands for a launch without links.
  std::optional<std::vector<std::string>> launch_links;
  std::vector<std::function<void()>> threads;

  Result<void> make_tray(std::span<const TrayItem> items, std::string_view tooltip,
                         std::span<const unsigned char>) override {
    // A planted failure returns before the items and tooltip are touched, so an earlier tray stays
    // as it was.
    if (tray_failure) return std::unexpected(*tray_failure);
    tray.assign(items.begin(), items.end());
    tray_tooltip = tooltip;
    return {};
  }
  bool remove_tray() override {
    ops.push_back("remove tray");
    // Clears the items and answers from what was there, so a second call gives false, as does a
    // tray made with no items. The log line is added either way.
    return !std::exchange(tray, {}).empty();
  }
  void listen_deep_links(std::function<void(std::string)> listener) override {
    deep_link_listener = std::move(listener);
  }
  std::optional<std::vector<std::string>> startup_deep_links() override {
    ops.push_back("read startup links");
    return launch_links;
  }
  bool set_glass(std::string_view label, bool on) override { return record(on ? "glass on" : "glass off", label); }
  bool set_on_all_workspaces(std::string_view label) override { return record("stick", label); }
  bool raise_above_panels(std::string_view label) override { return record("raise", label); }
  bool set_visible_parts(std::string_view label, std::vector<VisiblePart> parts) override {
    // The log keeps just the number of parts, as in "visible parts 2 main"; the parts themselves
    // go to `visible_parts`, replacing the window's previous ones.
    if (!record("visible parts " + std::to_string(parts.size()), label)) return false;
    visible_parts[std::string(label)] = std::move(parts);
    return true;
  }

  void run_posted() {
    // Taken out before running, so a task may post another one without disturbing the loop. That
    // one waits for the next `run_posted`.
    auto tasks = std::exchange(posted, {});
    for (auto& t : tasks) t();
  }

 private:
  // The result doubles as the answer of the calling operation. `record("glass on", "main")` logs
  // "glass on main", or logs nothing and answers false when the window does not exist.
  bool record(std::string op, std::string_view label) {
    if (!windows_.contains(label)) return false;
    ops.push_back(op + " " + std::string(label));
    return true;
  }
};

}  // namespace brisel
