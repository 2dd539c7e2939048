#pragma once
// Monitors for the layout tests.
#include <optional>
#include <string>

#include "layout/requests.h"
#include "platform/screens.h"

namespace brisel::testing {

// A monitor with its frame, work area and scale, all physical.
inline Monitor monitor(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, WorkArea work,
                       double scale = 1, std::optional<std::string> name = std::nullopt) {
  return Monitor{.name = std::move(name), .width = w, .height = h, .x = x, .y = y, .work = work, .scale = scale};
}

// 1440 x 900 with a 25-pixel menu bar, at scale 1.
inline Monitor laptop(std::optional<std::string> name = std::nullopt) {
  return monitor(0, 0, 1440, 900, {0, 25, 1440, 875}, 1, std::move(name));
}

// 2880 x 1800 at scale 2 with a 50-pixel menu bar.
inline Monitor retina(std::int32_t x = 0, std::optional<std::string> name = std::nullopt) {
  return monitor(x, 0, 2880, 1800, {x, 50, 2880, 1750}, 2, std::move(name));
}

// A panel layout on monitor `index`.
inline PanelLayout panel(std::string side, std::string mode, double width, bool strip = false,
                         std::optional<double> height = std::nullopt, std::size_t index = 0) {
  PanelLayout layout;
  layout.monitor = index;
  layout.side = std::move(side);
  layout.mode = std::move(mode);
  layout.width = width;
  layout.strip = strip;
  layout.height = height;
  return layout;
}

}  // namespace brisel::testing
