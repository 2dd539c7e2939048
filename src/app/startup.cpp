/*
 * Brings the program up in steps that run at different times. run_on_config_thread blocks its
 * caller until the given work is done; setup_app prepares whichever windows exist and skips the
 * others; setup_background then shows the tray, watches the displays and confirms an update.
 * Failures come back as a Result for the caller to handle.
 */
#include "app/startup.h"

#include <pthread.h>

#include <cstring>

#include "app/deep_link.h"
#include "app/services.h"
#include "app/tray_icon.h"
#include "app/tray_menu.h"
#include "app/windows/display_watch.h"
#include "config/windows.h"

namespace brisel {

Result<void> setup_app(App& app) {
  Host& host = app.host;
  // Listen before reading the start-up link, so a link arriving meanwhile is not lost.
  host.listen_deep_links([&app](std::string payload) { deep_link_listener(app, payload); });
  if (auto links = host.startup_deep_links()) keep_startup_link(app, *links);

  if (host.has_window(window_label::main)) {
    host.set_glass(window_label::main, false);
    host.set_glass(window_label::main, true);
  }
  for (std::string_view label : {window_label::main, window_label::quick, window_label::popup, window_label::toasts, window_label::island})
    if (host.has_window(label)) host.set_on_all_workspaces(label);
  if (host.has_window(window_label::island)) host.raise_above_panels(window_label::island);
  return {};
}

Result<void> setup_background(App& app) {
  Host& host = app.host;
  // The tray comes first: if it fails, the displays are not watched and a new version is not
  // confirmed.
  if (auto made = show_tray(host); !made) return std::unexpected(made.error());
  watch_displays(app);
  // Up and showing its page: an update that brought this program is kept.
  if (app.services) app.services->updater.confirm_started();
  return {};
}

Result<void> show_tray(Host& host) { return host.make_tray(kTrayMenu, kTrayTooltip, tray_icon_png()); }

Result<void> run_on_config_thread(const std::function<void()>& build) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 8u << 20);
  pthread_t thread;
  auto body = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  // The thread gets only the address of build, which stays valid because the join below waits for
  // the thread to end. pthread_create returns its error number rather than setting errno, hence
  // strerror(started).
  int started = pthread_create(&thread, &attr, body, const_cast<std::function<void()>*>(&build));
  pthread_attr_destroy(&attr);
  if (started != 0) return std::unexpected(std::string("no se pudo iniciar el hilo de configuración: ") + std::strerror(started));
  pthread_join(thread, nullptr);
  return {};
}

}  // namespace brisel
