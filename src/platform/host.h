#pragma once
// What the program's own code needs from the web-view shell and the desktop.
// The GTK shell implements it; tests use platform/fake.
#include <chrono>
#include <expected>
#include <functional>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ipc/call.h"
#include "ipc/json.h"
#include "ipc/result.h"
#include "platform/screens.h"
#include "platform/visible_parts.h"

namespace brisel {

struct TrayItem {
  std::string id;     // empty for a separator
  std::string label;
};

// How the desktop took a global shortcut.
enum class KeyGrab {
  Held,        // the key is the program's now
  Confirm,     // handed to the desktop, which asks the user to confirm it
  Taken,       // another program holds the key
  Impossible,  // this session lets no program set global shortcuts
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
  // Monitors and window geometry.
  virtual Screens& screens() = 0;

  // Sends an event with its JSON payload to every window; callable from any
  // thread. The payload's keys reach the page in the order it holds them.
  virtual bool emit(std::string_view event, const OrderedJson& payload) = 0;
  // Sends an event to one window only; main thread.
  virtual bool emit_to(std::string_view label, std::string_view event, const OrderedJson& payload) = 0;

  // Runs `task` on a later turn of the main loop.
  virtual bool post_main(std::function<void()> task) = 0;

  // Calls `tick` on the main loop every `step` for as long as it answers true.
  virtual void every(std::chrono::milliseconds step, std::function<bool()> tick) = 0;
  // Calls `task` once on the main loop after `delay`.
  void after(std::chrono::milliseconds delay, std::function<void()> task) {
    every(delay, [task = std::move(task)] {
      task();
      return false;
    });
  }

  // Runs `work` on the blocking pool and answers with its result on the main thread.
  virtual void spawn_blocking(std::function<Reply()> work, Answer answer) = 0;

  // Ends the event loop; the process exits with `code`.
  virtual void exit(int code) = 0;

  // Starts a detached thread.
  virtual void start_thread(std::function<void()> body) = 0;

  // Set-up of the desktop integration.
  virtual Result<void> make_tray(std::span<const TrayItem> items,
                                 std::string_view tooltip,
                                 std::span<const unsigned char> png) = 0;
  // Takes the tray item off the desktop; answers whether there was one.
  virtual bool remove_tray() = 0;
  // Calls `listener` with the JSON array of every new batch of links of the program's scheme.
  virtual void listen_deep_links(std::function<void(std::string payload)> listener) = 0;
  // The links that launched the program, or nothing when they cannot be read.
  virtual std::optional<std::vector<std::string>> startup_deep_links() = 0;
  // The translucent rounded backdrop drawn under the page.
  virtual bool set_glass(std::string_view label, bool on) = 0;
  virtual bool set_on_all_workspaces(std::string_view label) = 0;
  // Keeps the window above every other, panels included.
  virtual bool raise_above_panels(std::string_view label) = 0;
  // The parts of the window that show something (see platform/visible_parts.h);
  // none stands for the whole window. Without a compositing manager the window
  // shows only these parts.
  virtual bool set_visible_parts(std::string_view label, std::vector<VisiblePart> parts) = 0;

  // Global shortcuts, main thread: grabs `grab` (a key in the grabber's form,
  // see platform/accelerator.h) so that `pressed` runs whenever it is pressed
  // anywhere. When the desktop asks the user first, `refused` runs if the
  // answer is no; the key is then no longer held.
  virtual KeyGrab grab_key(const std::string& grab, std::function<void()> pressed, std::function<void()> refused) = 0;
  virtual void ungrab_key(const std::string& grab) = 0;

  // The single-instance lock: given up before a restart (or the new copy would
  // hand itself back to this one), claimed again when the restart fails.
  virtual void release_instance() = 0;
  virtual bool claim_instance() = 0;
  // The arguments this copy was launched with, program name excluded.
  virtual const std::vector<std::string>& launch_args() const = 0;

  // Main thread: asks the user for a JSON file to open; `done` gets its path,
  // or nothing when the user closes the chooser.
  virtual void choose_file(std::string title, std::function<void(std::optional<std::string>)> done) = 0;
};

}  // namespace brisel
