/*
 * In the dispatcher's table these commands are all Sync, so they run on the calling main thread
 * and are answered before dispatch returns; slow work in one would hold up that thread. Some act
 * for the window that made the call, such as set_glass and set_visible_parts, while others ignore
 * the caller, such as show_popup and hide_island.
 */
#pragma once
// Commands of the windows, their layout, the island and the application itself.
#include "app/app.h"
#include "ipc/call.h"

namespace brisel::commands {

Reply list_monitors(App& app, const Call& call);
Reply set_panel_layout(App& app, const Call& call);
Reply set_panel_on_top(App& app, const Call& call);
Reply set_panel_visible(App& app, const Call& call);
Reply set_centered_window(App& app, const Call& call);
Reply set_glass(App& app, const Call& call);

Reply show_quick_window(App& app, const Call& call);
Reply hide_quick_window(App& app, const Call& call);
Reply show_popup(App& app, const Call& call);
Reply resize_popup(App& app, const Call& call);
Reply hide_popup(App& app, const Call& call);
Reply show_toasts(App& app, const Call& call);
Reply hide_toasts(App& app, const Call& call);

Reply show_island(App& app, const Call& call);
Reply hide_island(App& app, const Call& call);
Reply island_hit_areas(App& app, const Call& call);
Reply island_watch_edge(App& app, const Call& call);
Reply set_visible_parts(App& app, const Call& call);

Reply take_deep_link(App& app, const Call& call);
Reply quit_app(App& app, const Call& call);

}  // namespace brisel::commands
