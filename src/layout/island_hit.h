#pragma once
#include <array>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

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
  // Counts the island's showings and edge changes, so that a watcher with
  // nothing to follow can sleep until one happens.
  unsigned changes = 0;
  std::condition_variable changed;

  // Notes a change under the lock and wakes the watcher.
  void touch() {
    {
      std::lock_guard lock(mutex);
      ++changes;
    }
    changed.notify_all();
  }
};

}  // namespace brisel
