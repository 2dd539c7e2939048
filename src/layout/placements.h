#pragma once
#include <map>
#include <mutex>
#include <string>

namespace brisel {

// A window's placed rectangle, in physical pixels.
struct PlacedRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The last placement of each window, by label.
struct Placements {
  std::mutex mutex;
  std::map<std::string, PlacedRect> by_label;
};

}  // namespace brisel
