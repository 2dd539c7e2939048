#pragma once
#include <array>
#include <mutex>
#include <optional>
#include <vector>

#include "layout/wakeup.h"

namespace brisel {

using HitRect = std::array<double, 4>;   // left, top, width, height (logical pixels)
using EdgeZone = std::array<double, 4>;  // left, top, right, bottom (physical, global)

// What the island edge watcher reads: the strip along the top edge of a
// monitor that counts as near, and the parts of the island that take clicks
// (relative to the island's top-left corner).
struct IslandHit {
  std::mutex mutex;
  std::optional<EdgeZone> edge_zone;
  std::vector<HitRect> rects;
  // Touched when the island is shown or the edge changes, so that a watcher
  // with nothing to follow can sleep until then.
  Wakeup changed;
};

}  // namespace brisel
