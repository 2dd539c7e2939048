#pragma once
// The web-view shell on GTK 3 + WebKitGTK: five windows sharing one web
// process, the embedded page served over the app scheme, calls from the page
// and events to it, the tray, single instance and global key grabs.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/app_config.h"
#include "ipc/result.h"
#include "platform/host.h"
#include "platform/in_flight.h"
#include "platform/linux/gtk_screens.h"
#include "platform/shell_handlers.h"
#include "platform/thread_pool.h"

namespace brisel {

class PortalShortcuts;
class SingleInstance;
class Tray;

struct ShellWindow {
  std::string label;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  bool glass = false;
  std::string uri;  // the page the view shows
  std::vector<VisiblePart> visible_parts;  // none: the whole window
  bool shaped = false;                     // its X shape is set to those parts
};

struct ShellOptions {
  std::vector<std::string> args;  // the launch arguments, program name excluded
  bool automation = false;        // WebKitWebDriver drives the windows
  std::string page_test_settings; // JSON given to every page (test builds, under automation), or empty
};

class GtkShell final : public Host {
 public:
  // The app scheme and origin the page is served from.
  static constexpr std::string_view kScheme = "brisel-app";
  static constexpr std::string_view kOrigin = "brisel-app://localhost";

  GtkShell(AppConfig config, ShellOptions options);
  ~GtkShell() override;

  // Becomes the running instance, or hands the launch to the running one
  // (then returns false and the process should end).
  bool claim_instance() override;
  // Creates the windows and loads the first one's page at once; the others
  // load theirs once it is on screen, so nothing competes with its first frame.
  // `handlers` receive every call and event.
  Result<void> build(ShellHandlers handlers);
  // Runs `task` once the first window is on screen (work that can wait).
  void after_first_page(std::function<void()> task);
  // Called once the first window's page has loaded (or failed to): a page
  // that keeps its window hidden lets the waiting work start kFirstShowWait later.
  void first_page_loaded();
  static constexpr unsigned kFirstShowWaitMs = 3000;
  // How often a web process checks its own memory use against its limit.
  static constexpr double kMemoryCheckSeconds = 120;
  // Runs the event loop until exit(); returns the exit code.
  int run();
  // Ends the process with `code` once the blocking jobs under way are done, or
  // kWorkerGrace has passed; no destructor runs.
  [[noreturn]] void end_process(int code);
  static constexpr std::chrono::milliseconds kWorkerGrace{1000};

  ShellWindow* find(std::string_view label);
  const ShellWindow* find(std::string_view label) const;
  ShellWindow* find(WebKitWebView* view);
  std::vector<std::unique_ptr<ShellWindow>>& windows() { return windows_; }
  const ShellHandlers& handlers() const { return handlers_; }
  const AppConfig& config() const { return config_; }
  WebKitWebContext* context() { return context_; }
  WebKitSettings* view_settings() { return view_settings_; }
  bool automation() const { return options_.automation; }
  const std::string& page_test_settings() const { return options_.page_test_settings; }
  const std::vector<std::string>& launch_args() const override { return options_.args; }
  // Delivers an event to one window only (the shell's own channels).
  void deliver(ShellWindow& window, std::string_view event, const OrderedJson& payload);
  // Lets a new instance start: stops listening for launches.
  void release_instance() override;

  // Host
  bool has_window(std::string_view label) const override;
  bool show_window(std::string_view label) override;
  bool hide_window(std::string_view label) override;
  bool unminimize_window(std::string_view label) override;
  bool focus_window(std::string_view label) override;
  bool is_window_visible(std::string_view label) const override;
  Screens& screens() override { return screens_; }
  bool emit(std::string_view event, const OrderedJson& payload) override;
  bool emit_to(std::string_view label, std::string_view event, const OrderedJson& payload) override;
  bool post_main(std::function<void()> task) override;
  void every(std::chrono::milliseconds step, std::function<bool()> tick) override;
  void spawn_blocking(std::function<Reply()> work, Answer answer) override;
  void exit(int code) override;
  void start_thread(std::function<void()> body) override;
  Result<void> make_tray(std::span<const TrayItem> items, std::string_view tooltip,
                         std::span<const unsigned char> png) override;
  bool remove_tray() override;
  void listen_deep_links(std::function<void(std::string)> listener) override;
  std::optional<std::vector<std::string>> startup_deep_links() override;
  bool set_glass(std::string_view label, bool on) override;
  bool set_on_all_workspaces(std::string_view label) override;
  bool raise_above_panels(std::string_view label) override;
  bool set_visible_parts(std::string_view label, std::vector<VisiblePart> parts) override;
  // Shapes `window` to its visible parts where no compositing manager runs, else unshapes it.
  void apply_visible_parts(ShellWindow& window);
  void choose_file(std::string title, std::function<void(std::optional<std::string>)> done) override;
  KeyGrab grab_key(const std::string& grab, std::function<void()> pressed, std::function<void()> refused) override;
  void ungrab_key(const std::string& grab) override;

 private:
  void create_web_context();
  ShellWindow& create_window(const WindowConfig& config, WebKitWebView* related);
  void on_launch(const std::vector<std::string>& args, const std::string& cwd);
  // Runs `act` on the window named `label`; false when there is no such window.
  template <class Act>
  bool with_window(std::string_view label, Act act) {
    ShellWindow* w = find(label);
    if (!w) return false;
    act(*w);
    return true;
  }

  AppConfig config_;
  ShellOptions options_;
  ShellHandlers handlers_;
  std::thread::id main_thread_ = std::this_thread::get_id();
  GtkScreens screens_;
  WebKitWebContext* context_ = nullptr;
  WebKitSettings* view_settings_ = nullptr;
  std::vector<std::unique_ptr<ShellWindow>> windows_;
  InFlight in_flight_;
  ThreadPool pool_;
  std::unique_ptr<SingleInstance> instance_;
  std::unique_ptr<Tray> tray_;
  // By key, in the grabber's form; no function for a key the portal holds.
  std::map<std::string, std::unique_ptr<std::function<void()>>> grabs_;
  std::unique_ptr<PortalShortcuts> portal_;
  bool portal_looked_up_ = false;
  std::function<void(std::string)> deep_link_listener_;
  // Runs the work that waited for the first window; once.
  void start_waiting_work();
  // Starts that work once the first window's next frame is on screen.
  void start_waiting_work_after_paint(ShellWindow& first);
  // The first window until it is first shown or hidden: put on screen veiled
  // once it has its size, lifted once its page has drawn (see veil.h).
  enum class Veil { Unused, On, Lifting, Done };
  void window_sized(std::string_view label);
  Veil veil_ = Veil::Unused;
  guint veil_idle_ = 0;
  bool first_page_done_ = false;
  guint first_show_wait_ = 0;
  std::vector<std::function<void()>> after_first_page_;
  int exit_code_ = 0;

  friend class WebBridge;
};

}  // namespace brisel
