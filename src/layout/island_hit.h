#pragma once
#include <array>
#include <mutex>
#include <optional>
#include <vector>

namespace brisel {

using HitRect = std::array<double, 4>;  // left, top, width, height (logical pixels)

// The island's edge zone and the rectangles of it that take clicks.
struct IslandHit {
  std::mutex mutex;
  std::optional<std::size_t> edge_monitor;
  std::vector<HitRect> rects;
};

}  // namespace brisel
