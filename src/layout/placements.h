#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace brisel {

// A window's placed rectangle, in physical pixels.
struct PlacedRect {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PlacedRect&, const PlacedRect&) = default;
};

// The last placement asked for each window, by label. Entries are replaced,
// never removed.
struct Placements {
  std::map<std::string, PlacedRect> by_label;
};

}  // namespace brisel
