#pragma once
// What the program's own code needs from the web-view shell and the desktop.
// The GTK shell implements it; tests use platform/fake.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/placements.h"
#include "shell/call.h"
#include "shell/json.h"

namespace brisel {

struct TrayItem {
  std::string id;     // empty for a separator
  std::string label;
};

class Host {
 public:
  virtual ~Host() = default;

  // Windows, by label. Every operation reports whether it took place.
  virtual bool has_window(std::string_view label) const = 0;
  virtual bool show_window(std::string_view label) = 0;
  virtual bool hide_window(std::string_view label) = 0;
  virtual bool unminimize_window(std::string_view label) = 0;
  virtual bool focus_window(std::string_view label) = 0;
  virtual bool is_window_visible(std::string_view label) const = 0;
  // Moves and sizes a window; the rectangle is in physical pixels.
  virtual bool set_window_rect(std::string_view label, const PlacedRect& rect) = 0;

  // Sends an event with its JSON payload to every window.
  virtual bool emit(std::string_view event, const Json& payload) = 0;

  // Runs `task` on a later turn of the main loop.
  virtual bool post_main(std::function<void()> task) = 0;

  // Runs `work` on the blocking pool and answers with its result on the main thread.
  virtual void spawn_blocking(std::function<Reply()> work, Answer answer) = 0;

  // Ends the event loop; the process exits with `code`.
  virtual void exit(int code) = 0;
};

}  // namespace brisel
