/*
 * Builds the page's monitor list from the screen's answer; only a failure to list the monitors
 * fails the call.
 */
#include "app/windows/monitors.h"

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
    // The index counts from 0, as in monitor_by_index, but made-up names count from 1: a nameless
    // monitor at index 1 becomes Monitor 2.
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

}  // namespace brisel
