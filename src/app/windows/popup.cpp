/*
 * Opens, resizes, moves and hides the popup, the toasts and the quick-capture bar. Opening follows
 * one order: check that the window exists, choose a monitor, compute a rectangle, hand it to
 * place_window, and only then show the window, so that it is not seen at its old position. The
 * popup and the toasts take their monitor and anchor from the main window and refuse to open
 * without it. The record in app.placements links the calls: place_window writes it and
 * resize_popup reads it back.
 */
#include "app/windows/popup.h"

#include <algorithm>
#include <string>

#include "app/windows/place.h"
#include "config/windows.h"
#include "layout/geometry.h"
#include "layout/units.h"
#include "layout/window_ops.h"

namespace brisel {

namespace {

const std::string kNoPopup = "Falta la ventana flotante";
const std::string kNoMain = "Falta la ventana del panel";
const std::string kNoMonitor = "No se encontró el monitor";

// Fails in two ways: the query itself went wrong, or it worked and found no monitor, which gets
// its own message.
Result<Monitor> main_monitor(Screens& screens) {
  auto current = screens.current_monitor(window_label::main);
  if (!current) return std::unexpected(current.error());
  if (!*current) return std::unexpected(kNoMonitor);
  return **current;
}

// A failed or empty lookup of the primary monitor is no error here; the panel's monitor serves
// instead.
Result<Monitor> popup_monitor(Screens& screens, const PopupReq& req) {
  // The update dialog and notices open on the primary monitor, wherever the panel is.
  if (req.kind == "update" || req.kind == "notice")
    if (auto primary = screens.primary_monitor(window_label::main); primary && *primary) return **primary;
  return main_monitor(screens);
}

}  // namespace

Result<void> show_popup(App& app, const PopupReq& req) {
  if (!app.host.has_window(window_label::popup)) return std::unexpected(kNoPopup);
  if (!app.host.has_window(window_label::main)) return std::unexpected(kNoMain);
  Screens& screens = app.host.screens();
  auto monitor = popup_monitor(screens, req);
  if (!monitor) return std::unexpected(monitor.error());

  // Only an anchored menu asks for the panel's inner position, so a failure of that query cannot
  // stop the other kinds.
  Point content;
  if (is_anchored_menu(req)) {
    auto inner = screens.inner_position(window_label::main);
    if (!inner) return std::unexpected(inner.error());
    content = *inner;
  }
  PlacedRect rect = popup_rect(*monitor, req, content);

  // Written on each opening, so a menu opened after the update dialog clears the pin again.
  app.popup_pinned = req.kind == "update";
  if (auto placed = place_window(app, window_label::popup, rect); !placed) return placed;
  if (auto shown = show(app.host, window_label::popup); !shown) return shown;
  return focus(app.host, window_label::popup);
}

Result<void> resize_popup(App& app, double width, double height) {
  if (!app.host.has_window(window_label::popup)) return std::unexpected(kNoPopup);
  Screens& screens = app.host.screens();
  double scale = 1;
  // The monitor's scale comes first and the window's own is the fallback; the call fails only when
  // neither can be had.
  if (auto current = screens.current_monitor(window_label::popup); current && *current) {
    scale = (*current)->scale;
  } else {
    auto own = screens.scale_factor(window_label::popup);
    if (!own) return std::unexpected(own.error());
    scale = *own;
  }
  std::int32_t w = to_physical(width, scale), h = to_physical(height, scale);

  // Going through place_window renews the record too. With a bare resize, a re-check still pending
  // from the opening would bring the old size back.
  if (auto it = app.placements.by_label.find(std::string(window_label::popup)); it != app.placements.by_label.end())
    return place_window(app, window_label::popup, PlacedRect{it->second.x, it->second.y, w, h});
  // Nothing is recorded, so only the size is set and the zero position goes unused. The floor of 1
  // comes before the cast, where a negative number would turn into a huge unsigned one.
  PlacedRect wanted = within_screens(screens, window_label::popup, PlacedRect{0, 0, w, h});
  return screens.set_size(window_label::popup, Size{static_cast<std::uint32_t>(std::max(wanted.width, 1)),
                                        static_cast<std::uint32_t>(std::max(wanted.height, 1))});
}

Result<void> place_toasts(App& app, const ToastsReq& req) {
  if (!app.host.has_window(window_label::toasts)) return std::unexpected(std::string("Falta la ventana de avisos"));
  if (!app.host.has_window(window_label::main)) return std::unexpected(kNoMain);
  Screens& screens = app.host.screens();
  auto monitor = main_monitor(screens);
  if (!monitor) return std::unexpected(monitor.error());
  auto panel = screens.outer_position(window_label::main);
  if (!panel) return std::unexpected(panel.error());
  auto panel_size = screens.outer_size(window_label::main);
  if (!panel_size) return std::unexpected(panel_size.error());

  if (auto placed = place_window(app, window_label::toasts, toasts_rect(*monitor, req, *panel, *panel_size)); !placed)
    return placed;
  // A failed visibility query counts as hidden, and the window is shown.
  auto visible = screens.is_visible(window_label::toasts);
  if (visible && *visible) return {};  // already shown: only moved
  return show(app.host, window_label::toasts);
}

void hide_toasts(App& app) {
  if (app.host.has_window(window_label::toasts)) app.host.hide_window(window_label::toasts);
}

Result<void> show_quick_window(App& app) {
  if (!app.host.has_window(window_label::quick)) return std::unexpected(std::string("Falta la ventana de captura rápida"));
  // Placing is best effort: without a panel or monitor, or when placing fails, the bar still opens
  // where it is.
  if (app.host.has_window(window_label::main))
    if (auto monitor = app.host.screens().current_monitor(window_label::main); monitor && *monitor)
      (void)place_window(app, window_label::quick, quick_rect(**monitor));
  if (auto shown = show(app.host, window_label::quick); !shown) return shown;
  return focus(app.host, window_label::quick);
}

Result<void> hide_quick_window(App& app) {
  // A missing window is already as good as hidden, hence success.
  if (!app.host.has_window(window_label::quick)) return {};
  return hide(app.host, window_label::quick);
}

}  // namespace brisel
