#pragma once
// Commands of the desktop tools: installed applications and the desktop organiser.
#include "app/app.h"
#include "ipc/call.h"

namespace brisel::commands {

Reply list_apps(App& app, const Call& call);
Reply open_app(App& app, const Call& call);

Reply organize_preview(App& app, const Call& call);
Reply organize_apply(App& app, const Call& call);
Reply organize_undo(App& app, const Call& call);

}  // namespace brisel::commands
