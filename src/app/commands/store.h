#pragma once
// The page's key-value store files: load, get, set and save.
#include "app/app.h"
#include "ipc/call.h"

namespace brisel::commands {

Reply store_load(App& app, const Call& call);
Reply store_get(App& app, const Call& call);
Reply store_set(App& app, const Call& call);
Reply store_save(App& app, const Call& call);

}  // namespace brisel::commands
