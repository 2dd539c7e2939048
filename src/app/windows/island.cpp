#include "app/windows/island.h"

#include <string>

#include "app/windows/island_watch.h"
#include "app/windows/place.h"
#include "config/windows.h"
#include "layout/geometry.h"
#include "layout/window_ops.h"

namespace brisel {

namespace {

// The monitor at the index, else the primary one; no fall-back to the first.
Result<std::optional<Monitor>> island_monitor(Screens& screens, std::size_t index) {
  auto monitors = screens.monitors(window_label::main);
  if (!monitors) return std::unexpected(monitors.error());
  if (index < monitors->size()) return (*monitors)[index];
  return screens.primary_monitor(window_label::main);
}

}  // namespace

Result<void> place_island(App& app, double width, double height, std::size_t index) {
  if (!app.host.has_window(window_label::island)) return std::unexpected(std::string("Falta la ventana de la isla"));
  if (!app.host.has_window(window_label::main)) return std::unexpected(std::string("Falta la ventana del panel"));
  auto monitor = island_monitor(app.host.screens(), index);
  if (!monitor) return std::unexpected(monitor.error());
  if (!*monitor) return std::unexpected(std::string("No se encontró el monitor"));
  if (auto placed = place_window(app, window_label::island, island_rect(**monitor, width, height)); !placed) return placed;
  auto shown = show(app.host, window_label::island);
  // A window manager may map a window that takes no focus under the active
  // one; the island's notices must not end up behind the panel or anything else.
  if (shown) app.host.raise_above_panels(window_label::island);
  wake_island_watch(app);
  return shown;
}

void hide_island(App& app) {
  if (app.host.has_window(window_label::island)) app.host.hide_window(window_label::island);
  // A poll resting for a still pointer sees the island gone at once.
  if (app.island_hit.polling) wake_island_watch(app);
}

void set_island_hit_areas(App& app, std::vector<HitRect> rects) {
  app.island_hit.rects = std::move(rects);
  // A still pointer may now be over a part that takes clicks, or off one.
  if (app.island_hit.polling) wake_island_watch(app);
}

void island_watch_edge(App& app, std::optional<std::size_t> index) {
  std::optional<EdgeZone> zone;
  if (index && app.host.has_window(window_label::main))
    if (auto monitor = island_monitor(app.host.screens(), *index); monitor && *monitor) zone = edge_zone_of(**monitor);
  app.island_hit.edge_zone = zone;
  wake_island_watch(app);
}

}  // namespace brisel
