/*
 * Handles the program's outer events: a second launch, the tray, window events and quitting. They
 * show the main window, hide others or send events to the pages. Quitting takes two steps through
 * App's quit_asked flag: the first request asks the page to save and starts a timer, the next one
 * ends the program.
 */
#include "app/lifecycle.h"

#include "app/windows/reapply.h"
#include "config/windows.h"
#include "ipc/events.h"

namespace brisel {

void show_main_window(App& app) {
  if (!app.host.has_window(window_label::main)) return;
  app.host.show_window(window_label::main);
  app.host.unminimize_window(window_label::main);
  app.host.focus_window(window_label::main);
}

void emit_tray_event(App& app, std::string_view payload) {
  app.host.emit(events::tray, std::string(payload));
}

void on_second_instance(App& app, const std::vector<std::string>&, const std::string&) {
  show_main_window(app);
  emit_tray_event(app, "show");
}

void handle_tray_menu_event(App& app, std::string_view id) {
  if (id == "quit") {
    quit_application(app);
    return;
  }
  // "quick" leaves the main window as it is; the page still gets the id as an event.
  if (id != "quick") show_main_window(app);
  emit_tray_event(app, id);
}

void handle_tray_icon_event(App& app, const TrayIconEvent& event) {
  // Acting only on the release keeps one click from toggling twice.
  if (event.kind == TrayIconEvent::Kind::Click && event.button == TrayIconEvent::Button::Primary &&
      event.state == TrayIconEvent::State::Up)
    emit_tray_event(app, "toggle");
}

bool handle_window_event(App& app, std::string_view label, WindowEvent event) {
  switch (event) {
    case WindowEvent::CloseRequested:
      app.host.hide_window(label);
      return true;
    case WindowEvent::FocusLost:
      if (label == window_label::quick) app.host.hide_window(window_label::quick);
      // A pinned popup stays open when it loses focus.
      if (label == window_label::popup && !app.popup_pinned.load()) close_popup(app);
      return false;
    case WindowEvent::ScaleChanged:
      // Posted for later, so the label is copied into a string; the view may not outlive this
      // call.
      app.host.post_main([&app, l = std::string(label)] { reapply_placement(app, l); });
      return false;
    case WindowEvent::FocusGained:
    case WindowEvent::Other:
      return false;
  }
  return false;
}

void close_popup(App& app) {
  if (!app.host.has_window(window_label::popup)) return;
  // The closed event goes out only if the popup was showing, so repeated calls announce it once.
  if (app.host.is_window_visible(window_label::popup)) {
    app.host.hide_window(window_label::popup);
    app.host.emit(events::popup_closed, nullptr);
  }
}

namespace {

// Reads the status at the last moment, so a 1 set by quit_app is what the program exits with.
void end_now(App& app) { app.host.exit(app.exit_status.load()); }

}  // namespace

void quit_application(App& app) {
  // The page saves a moment after the last change; quitting at once would lose
  // that change. The main page is asked first and answers with quit_app; a page
  // that does not answer keeps the program for QUIT_GRACE at most.
  if (!app.host.has_window(window_label::main) || app.quit_asked.exchange(true)) {
    end_now(app);
    return;
  }
  app.host.emit(events::quitting, nullptr);
  app.host.after(QUIT_GRACE, [&app] { end_now(app); });
}

}  // namespace brisel
