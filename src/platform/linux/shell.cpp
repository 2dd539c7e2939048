#include "platform/linux/shell.h"

#include <gdk/gdkx.h>
#include <glib-unix.h>
#include <keybinder.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "config/links.h"
#include "ipc/events.h"
#include "platform/linux/portal_shortcuts.h"
#include "platform/linux/single_instance.h"
#include "platform/linux/tray.h"
#include "platform/linux/veil.h"
#include "platform/linux/web_bridge.h"
#include "platform/linux/window_shape.h"

namespace brisel {

namespace {

constexpr double kGlassRadius = 22.0;

// Workers start as the first calls need them, not at start-up; network calls
// wait for at most a minute each, this many can wait at once and short
// commands still find a free worker.
constexpr unsigned kMostPoolWorkers = 64;

// Clears the window to full transparency and, when the glass is on, draws the
// rounded translucent backdrop the page lies on.
gboolean on_draw(GtkWidget* widget, cairo_t* cr, gpointer data) {
  auto* window = static_cast<ShellWindow*>(data);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_paint(cr);
  if (window->glass) {
    double w = gtk_widget_get_allocated_width(widget), h = gtk_widget_get_allocated_height(widget);
    double r = std::min({kGlassRadius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, w - r, r, r, -G_PI / 2, 0);
    cairo_arc(cr, w - r, h - r, r, 0, G_PI / 2);
    cairo_arc(cr, r, h - r, r, G_PI / 2, G_PI);
    cairo_arc(cr, r, r, r, G_PI, 3 * G_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.11, 0.11, 0.13, 0.78);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  return FALSE;
}

struct WindowSignals {
  GtkShell* shell;
  ShellWindow* window;
};

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* s = static_cast<WindowSignals*>(data);
  return s->shell->handlers().window_event(s->window->label, WindowEvent::CloseRequested);
}

gboolean on_focus(GtkWidget*, GdkEventFocus* event, gpointer data) {
  auto* s = static_cast<WindowSignals*>(data);
  bool in = event->in != 0;
  s->shell->deliver(*s->window, events::focus, in);
  s->shell->handlers().window_event(s->window->label, in ? WindowEvent::FocusGained : WindowEvent::FocusLost);
  return FALSE;
}

// A compositing manager that starts or stops changes how the page must draw
// its glass, and whether the windows must be shaped to their visible parts.
void on_composited_changed(GdkScreen* screen, gpointer data) {
  auto* shell = static_cast<GtkShell*>(data);
  for (auto& w : shell->windows()) shell->apply_visible_parts(*w);
  shell->emit(events::composited, Json{{"composited", gdk_screen_is_composited(screen) != 0}});
}

void on_monitors_changed(GdkScreen*, gpointer data) { static_cast<GtkShell*>(data)->handlers().displays_changed(); }

// What GDK does not turn into a signal: monitors set by hand (the server only
// reconfigures the root window, keeping its size) and a new work area.
GdkFilterReturn on_root_event(GdkXEvent* xevent, GdkEvent*, gpointer data) {
  const XEvent* e = static_cast<const XEvent*>(xevent);
  static const Atom workarea = gdk_x11_get_xatom_by_name("_NET_WORKAREA");
  if (e->type == ConfigureNotify || (e->type == PropertyNotify && e->xproperty.atom == workarea))
    static_cast<GtkShell*>(data)->handlers().displays_changed();
  return GDK_FILTER_CONTINUE;
}

void on_first_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data);

void on_scale(GObject*, GParamSpec*, gpointer data) {
  auto* s = static_cast<WindowSignals*>(data);
  s->shell->apply_visible_parts(*s->window);
  s->shell->handlers().window_event(s->window->label, WindowEvent::ScaleChanged);
}

}  // namespace

GtkShell::GtkShell(AppConfig config, ShellOptions options)
    : config_(std::move(config)),
      options_(std::move(options)),
      screens_([this](std::string_view label) -> GtkWidget* {
        ShellWindow* w = find(label);
        return w ? w->window : nullptr;
      },
               [this](std::string_view label) { window_sized(label); }),
      pool_(0, kMostPoolWorkers) {}

GtkShell::~GtkShell() = default;

bool GtkShell::claim_instance() {
  instance_ = std::make_unique<SingleInstance>(config_.identifier);
  return instance_->claim(options_.args, [this](const std::vector<std::string>& args, const std::string& cwd) {
    on_launch(args, cwd);
  });
}

void GtkShell::release_instance() {
  if (instance_) instance_->release();
}

void GtkShell::on_launch(const std::vector<std::string>& args, const std::string& cwd) {
  handlers_.second_instance(args, cwd);
  // A launch that carries links hands them to the deep-link listener too.
  std::vector<std::string> links = deep_links_in_args(args);
  if (!links.empty() && deep_link_listener_) deep_link_listener_(to_text(Json(links)));
}

Result<void> GtkShell::build(ShellHandlers handlers) {
  handlers_ = std::move(handlers);
  // Ending the session, Control-C and a closed terminal quit as the tray's item
  // does, so a change the page has not saved yet is written first.
  for (int signal : {SIGTERM, SIGINT, SIGHUP})
    g_unix_signal_add(
        signal,
        [](gpointer data) -> gboolean {
          static_cast<GtkShell*>(data)->handlers().quit();
          return G_SOURCE_CONTINUE;
        },
        this);
  if (config_.windows.empty()) return std::unexpected(std::string("no hay ventanas en la configuración"));
  create_web_context();
  // The first page starts loading before anything else is set up.
  WebKitWebView* first = create_window(config_.windows.front(), nullptr).view;
  webkit_web_view_load_uri(first, windows_.front()->uri.c_str());
  g_signal_connect(first, "load-changed", G_CALLBACK(on_first_load_changed), this);
  keybinder_init();
  for (const WindowConfig& wc : config_.windows.subspan(1)) create_window(wc, first);
  GdkScreen* screen = gdk_screen_get_default();
  g_signal_connect(screen, "composited-changed", G_CALLBACK(on_composited_changed), this);
  g_signal_connect(screen, "monitors-changed", G_CALLBACK(on_monitors_changed), this);
  g_signal_connect(screen, "size-changed", G_CALLBACK(on_monitors_changed), this);
  if (GdkWindow* root = gdk_screen_get_root_window(screen); GDK_IS_X11_WINDOW(root)) {
    gdk_window_set_events(root, static_cast<GdkEventMask>(gdk_window_get_events(root) | GDK_STRUCTURE_MASK |
                                                          GDK_PROPERTY_CHANGE_MASK));
    gdk_window_add_filter(root, on_root_event, this);
  }
  return {};
}

void GtkShell::create_web_context() {
  // The web process checks its own memory use on this period (reading its
  // whole memory map, some tens of milliseconds each time): at WebKit's 30 s
  // that is the largest cost of a page at rest. The system's own memory
  // pressure still reaches it at once; only its own limit is checked less often.
  WebKitMemoryPressureSettings* memory = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_poll_interval(memory, kMemoryCheckSeconds);
  context_ = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "memory-pressure-settings", memory, nullptr));
  webkit_memory_pressure_settings_free(memory);
  // The page's own date and time fields follow the interface's language, not the system's.
  const gchar* const languages[] = {"es-AR", "es", nullptr};
  webkit_web_context_set_preferred_languages(context_, languages);
  WebBridge::register_scheme(*this, context_);
  view_settings_ = WebBridge::new_settings(options_.automation);
  if (options_.automation) WebBridge::allow_automation(*this, context_);
}

ShellWindow& GtkShell::create_window(const WindowConfig& wc, WebKitWebView* related) {
  auto owned = std::make_unique<ShellWindow>();
  ShellWindow& w = *owned;
  w.label = std::string(wc.label);
  w.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* win = GTK_WINDOW(w.window);
  gtk_window_set_title(win, std::string(wc.title).c_str());
  // Resizable, so that a placement can make it smaller: a fixed-size window
  // takes its content's natural size, and a web view reports the width of the
  // page it shows now. Without decorations the user has no handle to resize it.
  gtk_window_set_resizable(win, TRUE);
  gtk_window_set_decorated(win, FALSE);
  gtk_window_set_skip_taskbar_hint(win, wc.skip_taskbar);
  gtk_window_set_skip_pager_hint(win, wc.skip_taskbar);
  gtk_window_set_keep_above(win, wc.always_on_top);
  gtk_window_set_accept_focus(win, wc.focusable);
  gtk_window_set_focus_on_map(win, FALSE);
  gtk_window_set_position(win, wc.centered ? GTK_WIN_POS_CENTER : GTK_WIN_POS_NONE);
  gtk_window_set_role(win, std::string(wc.label).c_str());
  if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(w.window)))
    gtk_widget_set_visual(w.window, rgba);
  gtk_widget_set_app_paintable(w.window, TRUE);

  w.view = WebBridge::create_view(*this, w, related);
  // The window's smallest size; placements lower it as they size the window.
  gtk_widget_set_size_request(GTK_WIDGET(w.view), static_cast<int>(wc.width), static_cast<int>(wc.height));
  gtk_container_add(GTK_CONTAINER(w.window), GTK_WIDGET(w.view));
  gtk_widget_show(GTK_WIDGET(w.view));

  auto* signals = new WindowSignals{this, &w};
  g_signal_connect(w.window, "draw", G_CALLBACK(on_draw), &w);
  g_signal_connect_data(w.window, "delete-event", G_CALLBACK(on_delete), signals,
                        [](gpointer d, GClosure*) { delete static_cast<WindowSignals*>(d); }, GConnectFlags(0));
  g_signal_connect(w.window, "focus-in-event", G_CALLBACK(on_focus), signals);
  g_signal_connect(w.window, "focus-out-event", G_CALLBACK(on_focus), signals);
  g_signal_connect(w.window, "notify::scale-factor", G_CALLBACK(on_scale), signals);
  gtk_widget_realize(w.window);

  w.uri = std::string(kOrigin) + "/" + std::string(wc.url);
  windows_.push_back(std::move(owned));
  return w;
}

namespace {
void on_first_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  // A failed load finishes too.
  if (event != WEBKIT_LOAD_FINISHED) return;
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(on_first_load_changed), data);
  static_cast<GtkShell*>(data)->post_main([shell = static_cast<GtkShell*>(data)] { shell->first_page_loaded(); });
}
}  // namespace

void GtkShell::first_page_loaded() {
  if (first_page_done_ || first_show_wait_) return;
  first_show_wait_ = g_timeout_add(
      kFirstShowWaitMs,
      [](gpointer data) -> gboolean {
        auto* shell = static_cast<GtkShell*>(data);
        shell->first_show_wait_ = 0;
        shell->start_waiting_work();
        return G_SOURCE_REMOVE;
      },
      this);
}

void GtkShell::start_waiting_work() {
  if (first_page_done_) return;
  first_page_done_ = true;
  if (first_show_wait_) g_source_remove(std::exchange(first_show_wait_, 0));
  for (auto& w : windows_)
    if (w.get() != windows_.front().get()) webkit_web_view_load_uri(w->view, w->uri.c_str());
  for (auto& task : std::exchange(after_first_page_, {})) task();
}

void GtkShell::after_first_page(std::function<void()> task) {
  if (first_page_done_) {
    post_main(std::move(task));
    return;
  }
  after_first_page_.push_back(std::move(task));
}

ShellWindow* GtkShell::find(std::string_view label) {
  for (auto& w : windows_)
    if (w->label == label) return w.get();
  return nullptr;
}
const ShellWindow* GtkShell::find(std::string_view label) const {
  return const_cast<GtkShell*>(this)->find(label);
}
ShellWindow* GtkShell::find(WebKitWebView* view) {
  for (auto& w : windows_)
    if (w->view == view) return w.get();
  return nullptr;
}

int GtkShell::run() {
  gtk_main();
  return exit_code_;
}

bool GtkShell::has_window(std::string_view label) const { return find(label) != nullptr; }

void GtkShell::window_sized(std::string_view label) {
  // The page gives its window its place and size before it is ready to draw;
  // from then on the window can be drawn behind the veil at its final size. The
  // map waits for the placement under way to finish.
  if (veil_ != Veil::Unused || veil_idle_ || label != windows_.front()->label) return;
  veil_idle_ = g_idle_add_full(
      G_PRIORITY_HIGH_IDLE,
      [](gpointer data) -> gboolean {
        auto* shell = static_cast<GtkShell*>(data);
        shell->veil_idle_ = 0;
        GtkWidget* window = shell->windows_.front()->window;
        if (shell->veil_ == Veil::Unused && !gtk_widget_get_visible(window))
          shell->veil_ = map_veiled(window) ? Veil::On : Veil::Done;
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
}

bool GtkShell::show_window(std::string_view label) {
  return with_window(label, [&](ShellWindow& w) {
    ShellWindow& first = *windows_.front();
    if (&w != &first) {
      gtk_widget_show(w.window);
      return;
    }
    if (veil_ == Veil::Lifting) return;
    if (veil_ == Veil::On) {
      // The page asks for its window once it is ready; the veil goes once
      // that ready page is drawn, so its first frame on screen is whole.
      veil_ = Veil::Lifting;
      after_next_frame(first.view, [this] {
        if (veil_ != Veil::Lifting) return;  // hidden meanwhile
        veil_ = Veil::Done;
        lift_veil(windows_.front()->window);
        start_waiting_work_after_paint(*windows_.front());
      });
      return;
    }
    veil_ = Veil::Done;
    gtk_widget_show(w.window);
    start_waiting_work_after_paint(first);
  });
}

void GtkShell::start_waiting_work_after_paint(ShellWindow& first) {
  // The page asks for its window once it has drawn itself; the work that
  // waited starts when that frame is on screen, at a lower priority than drawing.
  if (first_page_done_) return;
  if (GdkFrameClock* clock = gtk_widget_get_frame_clock(first.window))
    g_signal_connect(clock, "after-paint", G_CALLBACK(+[](GdkFrameClock* clock, gpointer data) {
                       g_signal_handlers_disconnect_by_data(clock, data);
                       g_idle_add_full(
                           G_PRIORITY_LOW,
                           [](gpointer shell) -> gboolean {
                             static_cast<GtkShell*>(shell)->start_waiting_work();
                             return G_SOURCE_REMOVE;
                           },
                           data, nullptr);
                     }),
                     this);
}

bool GtkShell::hide_window(std::string_view label) {
  return with_window(label, [&](ShellWindow& w) {
    const bool first = &w == windows_.front().get();
    const bool veiled = first && (veil_ == Veil::On || veil_ == Veil::Lifting);
    if (first) veil_ = Veil::Done;
    // GTK places a window again each time it is mapped (a centred one goes back
    // to the centre), so the place it had is handed back while it is unmapped.
    int x = 0, y = 0;
    bool mapped = gtk_widget_get_mapped(w.window);
    if (mapped) gtk_window_get_position(GTK_WINDOW(w.window), &x, &y);
    gtk_widget_hide(w.window);
    if (mapped) gtk_window_move(GTK_WINDOW(w.window), x, y);
    // Hidden before it was ever shown: unmapped, it becomes a plain window again.
    if (veiled) lift_veil(w.window);
  });
}

bool GtkShell::unminimize_window(std::string_view label) {
  return with_window(label, [&](ShellWindow& w) {
    gtk_window_deiconify(GTK_WINDOW(w.window));
  });
}

bool GtkShell::focus_window(std::string_view label) {
  return with_window(label, [&](ShellWindow& w) {
    GdkWindow* gdk = gtk_widget_get_window(w.window);
    guint32 time = gdk && GDK_IS_X11_WINDOW(gdk) ? gdk_x11_get_server_time(gdk) : GDK_CURRENT_TIME;
    gtk_window_present_with_time(GTK_WINDOW(w.window), time);
  });
}

bool GtkShell::is_window_visible(std::string_view label) const {
  const ShellWindow* w = find(label);
  return w && gtk_widget_get_visible(w->window);
}

bool GtkShell::emit(std::string_view event, const OrderedJson& payload) {
  // Blocking jobs and the sign-in listener emit from threads of their own; the views live on this one.
  if (std::this_thread::get_id() != main_thread_)
    return post_main([this, event = std::string(event), payload] { emit(event, payload); });
  for (auto& w : windows_) deliver(*w, event, payload);
  return true;
}

bool GtkShell::emit_to(std::string_view label, std::string_view event, const OrderedJson& payload) {
  return with_window(label, [&](ShellWindow& w) {
    deliver(w, event, payload);
  });
}

void GtkShell::deliver(ShellWindow& window, std::string_view event, const OrderedJson& payload) {
  WebBridge::deliver(window, event, payload);
}

void GtkShell::every(std::chrono::milliseconds step, std::function<bool()> tick) {
  auto* heap = new std::function<bool()>(std::move(tick));
  g_timeout_add_full(
      G_PRIORITY_DEFAULT, static_cast<guint>(step.count()),
      [](gpointer data) -> gboolean { return (*static_cast<std::function<bool()>*>(data))() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE; },
      heap, [](gpointer data) { delete static_cast<std::function<bool()>*>(data); });
}

bool GtkShell::post_main(std::function<void()> task) {
  auto* heap = new std::function<void()>(std::move(task));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      heap, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  return true;
}

void GtkShell::spawn_blocking(std::function<Reply()> work, Answer answer) {
  work = in_flight_.counted(std::move(work));
  pool_.submit([this, work = std::move(work), answer = std::move(answer)]() mutable {
    Reply reply = Reply::value();
    try {
      reply = work();
    } catch (const std::exception& e) {
      reply = Reply::error(std::string("la tarea falló: ") + e.what());
    } catch (...) {
      reply = Reply::error("la tarea falló");
    }
    post_main([answer = std::move(answer), reply = std::move(reply)]() mutable { answer(std::move(reply)); });
  });
}

void GtkShell::exit(int code) {
  exit_code_ = code;
  if (gtk_main_level() > 0) {
    gtk_main_quit();
    return;
  }
  end_process(code);
}

void GtkShell::end_process(int code) {
  // Workers may be inside the HTTP, keyring or crypto libraries: running the
  // process's clean-up under them crashes. They get a moment to finish, then
  // the process ends without clean-up.
  in_flight_.wait_idle(kWorkerGrace);
  std::fflush(nullptr);
  ::_exit(code);
}

void GtkShell::start_thread(std::function<void()> body) { std::thread(std::move(body)).detach(); }

Result<void> GtkShell::make_tray(std::span<const TrayItem> items, std::string_view tooltip,
                                 std::span<const unsigned char> png) {
  auto tray = Tray::make(*this, items, tooltip, png);
  if (!tray) return std::unexpected(tray.error());
  tray_ = std::move(*tray);
  return {};
}

bool GtkShell::remove_tray() { return std::exchange(tray_, nullptr) != nullptr; }

void GtkShell::listen_deep_links(std::function<void(std::string)> listener) {
  deep_link_listener_ = std::move(listener);
}

std::optional<std::vector<std::string>> GtkShell::startup_deep_links() {
  return deep_links_in_args(options_.args);
}

bool GtkShell::set_glass(std::string_view label, bool on) {
  return with_window(label, [&](ShellWindow& w) {
    w.glass = on;
    gtk_widget_queue_draw(w.window);
  });
}

bool GtkShell::set_visible_parts(std::string_view label, std::vector<VisiblePart> parts) {
  return with_window(label, [&](ShellWindow& w) {
    w.visible_parts = std::move(parts);
    apply_visible_parts(w);
  });
}

void GtkShell::apply_visible_parts(ShellWindow& w) {
  // A compositing manager blends the transparent rest with what lies beneath;
  // without one X would show it black.
  if (!w.visible_parts.empty() && !gdk_screen_is_composited(gtk_widget_get_screen(w.window))) {
    auto rects = shape_rects(w.visible_parts, gtk_widget_get_scale_factor(w.window));
    w.shaped = shape_to(w.window, ShapeBounding, rects);
  } else if (w.shaped) {
    unshape(w.window, ShapeBounding);
    w.shaped = false;
  }
}

bool GtkShell::set_on_all_workspaces(std::string_view label) {
  return with_window(label, [&](ShellWindow& w) {
    gtk_window_stick(GTK_WINDOW(w.window));
  });
}

bool GtkShell::raise_above_panels(std::string_view label) {
  return with_window(label, [&](ShellWindow& w) {
    gtk_window_set_keep_above(GTK_WINDOW(w.window), TRUE);
    if (GdkWindow* gdk = gtk_widget_get_window(w.window)) gdk_window_raise(gdk);
  });
}

}  // namespace brisel
