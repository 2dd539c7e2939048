#pragma once
// A host that records what the program asks of it, for tests.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/host.h"

namespace brisel {

class FakeHost : public Host {
 public:
  FakeHost() : windows_{"main", "quick", "popup", "island", "toasts"} {}

  // Which windows exist and which are visible.
  std::set<std::string, std::less<>> windows_;
  std::set<std::string, std::less<>> visible_;
  // Every window operation, as "show main", "hide popup", ...
  std::vector<std::string> ops;
  std::vector<std::pair<std::string, Json>> emitted;
  std::vector<std::function<void()>> posted;
  std::optional<int> exit_code;

  bool has_window(std::string_view label) const override { return windows_.contains(label); }
  bool show_window(std::string_view label) override {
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
  bool set_window_rect(std::string_view label, const PlacedRect& r) override {
    return record("rect " + std::to_string(r.x) + "," + std::to_string(r.y) + "," +
                      std::to_string(r.width) + "x" + std::to_string(r.height),
                  label);
  }
  bool emit(std::string_view event, const Json& payload) override {
    emitted.emplace_back(std::string(event), payload);
    return true;
  }
  bool post_main(std::function<void()> task) override {
    posted.push_back(std::move(task));
    return true;
  }
  // Runs the work at once, as if the pool and the main loop had turned.
  void spawn_blocking(std::function<Reply()> work, Answer answer) override { answer(work()); }
  void exit(int code) override { exit_code = code; }

  void run_posted() {
    auto tasks = std::exchange(posted, {});
    for (auto& t : tasks) t();
  }

 private:
  bool record(std::string op, std::string_view label) {
    if (!windows_.contains(label)) return false;
    ops.push_back(op + " " + std::string(label));
    return true;
  }
};

}  // namespace brisel
