#pragma once
// The popup (palette, menus, update dialog), the toasts and the quick-capture bar.
#include "app/app.h"
#include "layout/requests.h"
#include "platform/screens.h"

namespace brisel {

// Places the popup beside the panel's control or on the screen, then shows and focuses it.
Result<void> show_popup(App& app, const PopupReq& req);
// Gives the open popup a new size (logical pixels) where it stands.
Result<void> resize_popup(App& app, double width, double height);

// Places the toasts beside the panel and shows them.
Result<void> place_toasts(App& app, const ToastsReq& req);
void hide_toasts(App& app);

Result<void> show_quick_window(App& app);
Result<void> hide_quick_window(App& app);

}  // namespace brisel
