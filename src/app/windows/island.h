#pragma once
// The island: a pill at the top centre of a monitor.
#include <cstddef>
#include <optional>
#include <vector>

#include "app/app.h"
#include "layout/island_hit.h"
#include "platform/screens.h"

namespace brisel {

// Places the island (logical size) at the top centre of the monitor and shows it.
Result<void> place_island(App& app, double width, double height, std::size_t monitor);
void hide_island(App& app);
// The parts of the island that take clicks, relative to its top-left corner.
void set_island_hit_areas(App& app, std::vector<HitRect> rects);
// Watches the top edge of that monitor for the pointer; no monitor stops watching.
void island_watch_edge(App& app, std::optional<std::size_t> monitor);

}  // namespace brisel
