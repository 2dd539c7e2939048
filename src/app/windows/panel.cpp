/*
 * Carries out the page's requests about the panel: where it stands, whether it stays on top, is
 * shown or has its glass. Placements compute a rectangle on one monitor and go through
 * place_window, which records and re-checks it. Layout, centring and glass act on the window the
 * caller names, on-top and visibility on the main window alone.
 */
#include "app/windows/panel.h"

#include <string>

#include "app/windows/place.h"
#include "config/windows.h"
#include "layout/geometry.h"
#include "layout/window_ops.h"
#include "platform/log.h"

namespace brisel {

namespace {

const std::string kNoMain = "Falta la ventana del panel";

Result<void> place_panel(App& app, std::string_view window, const PanelLayout& layout) {
  // Every side other than top is laid out by side_panel_rect, which gets the whole layout.
  bool top = layout.side == "top";
  auto monitor = monitor_by_index(app, window, layout.monitor);
  if (!monitor) return std::unexpected(monitor.error());
  PlacedRect rect = top ? top_sheet_rect(*monitor, layout.width, layout.height) : side_panel_rect(*monitor, layout);
  return place_window(app, window, rect);
}

}  // namespace

Result<void> set_panel_layout(App& app, std::string_view window, const PanelLayout& layout) {
  auto placed = place_panel(app, window, layout);
  if (!placed)
    log_line("set_panel_layout (" + layout.mode + ") falló: " + placed.error());
  return placed;
}

Result<void> set_centered_window(App& app, std::string_view window, double width, double height) {
  Screens& screens = app.host.screens();
  auto current = screens.current_monitor(window);
  if (!current) return std::unexpected(current.error());
  auto primary = screens.primary_monitor(window);
  if (!primary) return std::unexpected(primary.error());
  // The primary monitor stands in when the window is on none; a failed query, unlike an empty
  // answer, has already ended the call.
  const std::optional<Monitor>& monitor = *current ? *current : *primary;
  if (!monitor) return std::unexpected(std::string("No se encontró ningún monitor"));
  return place_window(app, window, centered_rect(*monitor, width, height));
}

Result<void> set_panel_on_top(App& app, bool on) {
  if (!app.host.has_window(window_label::main)) return std::unexpected(kNoMain);
  return app.host.screens().set_always_on_top(window_label::main, on);
}

Result<void> set_panel_visible(App& app, bool visible, bool focus_it) {
  if (!app.host.has_window(window_label::main)) return std::unexpected(kNoMain);
  if (auto done = visible ? show(app.host, window_label::main) : hide(app.host, window_label::main); !done) return done;
  // Focus is only for a panel being shown; when hiding, focus_it has no effect.
  if (!visible || !focus_it) return {};
  app.host.unminimize_window(window_label::main);
  return focus(app.host, window_label::main);
}

void apply_glass(App& app, std::string_view window, bool reduce) {
  app.host.set_glass(window, false);
  if (!reduce) app.host.set_glass(window, true);
}

}  // namespace brisel
