#pragma once
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace brisel {

using HitRect = std::array<double, 4>;   // left, top, width, height (logical pixels)
using EdgeZone = std::array<double, 4>;  // left, top, right, bottom (physical, global)

// What the island edge watcher reads: the strip along the top edge of a
// monitor that counts as near, and the parts of the island that take clicks
// (relative to the island's top-left corner). Main thread only.
struct IslandHit {
  std::optional<EdgeZone> edge_zone;
  std::vector<HitRect> rects;
  // Whether the watcher follows the pointer (its main-loop poll runs or rests).
  bool polling = false;
  // Restarts the poll while it rests for a still pointer; empty otherwise.
  std::function<void()> resume;
};

}  // namespace brisel
