/*
 * Goes through apply_window_rect, not place_window, so the stored rectangle stays as it was; a
 * failed apply is ignored.
 */
#include "app/windows/reapply.h"

#include <string>

#include "app/windows/place.h"

namespace brisel {

void reapply_placement(App& app, std::string_view label) {
  auto it = app.placements.by_label.find(std::string(label));
  if (it != app.placements.by_label.end() && app.host.has_window(label))
    (void)apply_window_rect(app.host.screens(), label, it->second);
}

}  // namespace brisel
