#pragma once
// Commands of the global shortcuts a page registers (`Services::shortcuts`).
#include "app/app.h"
#include "ipc/call.h"

namespace brisel::commands {

// Each takes {shortcuts: [..]} or {shortcut} in the accelerator form the page writes.
Reply shortcut_register(App& app, const Call& call);
Reply shortcut_unregister(App& app, const Call& call);
Reply shortcut_unregister_all(App& app, const Call& call);
Reply shortcut_is_registered(App& app, const Call& call);

}  // namespace brisel::commands
