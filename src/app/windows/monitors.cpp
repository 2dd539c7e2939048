#include "app/windows/monitors.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "layout/units.h"

namespace brisel {

Result<Json> list_monitors(App& app, std::string_view window) {
  Screens& screens = app.host.screens();
  auto monitors = screens.monitors(window);
  if (!monitors) return std::unexpected(monitors.error());
  // A failed query or no primary monitor counts as a primary monitor without a name.
  std::optional<std::string> primary_name;
  if (auto primary = screens.primary_monitor(window); primary && *primary) primary_name = (*primary)->name;

  Json list = Json::array();
  for (std::size_t n = 0; n < monitors->size(); ++n) {
    const Monitor& m = (*monitors)[n];
    list.push_back({
        {"index", n},
        {"name", m.name.value_or("Monitor " + std::to_string(n + 1))},
        {"width", to_logical(m.width, m.scale)},
        {"height", to_logical(m.height, m.scale)},
        {"primary", m.name == primary_name},
    });
  }
  return list;
}

bool operator==(const DisplaySnapshot& a, const DisplaySnapshot& b) {
  return a.width == b.width && a.height == b.height && a.x == b.x && a.y == b.y && a.work.x == b.work.x &&
         a.work.y == b.work.y && a.work.width == b.work.width && a.work.height == b.work.height &&
         std::bit_cast<std::uint64_t>(a.scale) == std::bit_cast<std::uint64_t>(b.scale);
}

std::vector<DisplaySnapshot> snapshot(const std::vector<Monitor>& monitors) {
  return {monitors.begin(), monitors.end()};
}

}  // namespace brisel
