#pragma once
// Start at login: enable, disable, is_enabled.
#include "app/app.h"
#include "ipc/call.h"

namespace brisel::commands {

Reply autostart_enable(App& app, const Call& call);
Reply autostart_disable(App& app, const Call& call);
Reply autostart_is_enabled(App& app, const Call& call);

}  // namespace brisel::commands
