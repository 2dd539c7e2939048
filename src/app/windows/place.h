#pragma once
// Placing a window: the one operation every placement command ends with.
#include <cstddef>
#include <string>
#include <string_view>

#include "app/app.h"
#include "layout/placements.h"
#include "platform/screens.h"

namespace brisel {

// The monitor at `index` as listed through `window`; out of range, the primary
// monitor, else the first one.
Result<Monitor> monitor_by_index(App& app, std::string_view window, std::size_t index);

// Records the rectangle for the window, applies it and starts a short re-check
// that puts the window back if something moves it soon after.
Result<void> place_window(App& app, std::string_view label, const PlacedRect& rect);

// The rectangle brought within reach of the monitors before it goes to the
// display server: no wider or taller than all monitors together and no further
// than that span away from them. Without monitors, kFallbackSpan stands for them.
inline constexpr std::int32_t kFallbackSpan = 16384;
PlacedRect within_screens(Screens& screens, std::string_view label, const PlacedRect& rect);

// Applies a rectangle, brought within the screens, without recording it; sizes below 1 become 1.
Result<void> apply_window_rect(Screens& screens, std::string_view label, const PlacedRect& rect);

// The re-check, on main-loop timers: looks at the window 60, 240, 690 and 1690
// ms after the placement and re-applies the rectangle when the window is
// elsewhere, until a newer placement replaces it or the window hides.
void reapply_placement_later(App& app, const std::string& label, const PlacedRect& rect);

}  // namespace brisel
