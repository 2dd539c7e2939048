#include "app/windows/reapply.h"

#include <optional>
#include <string>

#include "app/windows/place.h"

namespace brisel {

void reapply_placement(App& app, std::string_view label) {
  std::optional<PlacedRect> rect;
  {
    std::lock_guard lock(app.placements.mutex);
    auto it = app.placements.by_label.find(std::string(label));
    if (it != app.placements.by_label.end()) rect = it->second;
  }
  if (rect && app.host.has_window(label)) (void)apply_window_rect(app.host.screens(), label, *rect);
}

}  // namespace brisel
