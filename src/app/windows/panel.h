#pragma once
// The panel: the main window along a screen side, at the top, or centred.
#include <string_view>

#include "app/app.h"
#include "layout/requests.h"
#include "platform/screens.h"

namespace brisel {

// Places the calling window as the page's layout asks; a failure is also logged.
Result<void> set_panel_layout(App& app, std::string_view window, const PanelLayout& layout);
// Centres the calling window on its monitor's work area (onboarding).
Result<void> set_centered_window(App& app, std::string_view window, double width, double height);
Result<void> set_panel_on_top(App& app, bool on);
Result<void> set_panel_visible(App& app, bool visible, bool focus);
// Removes the translucent backdrop of the window and, unless `reduce`, puts it back.
void apply_glass(App& app, std::string_view window, bool reduce);

}  // namespace brisel
