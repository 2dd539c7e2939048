#pragma once
// The update commands the page calls (`Services::updater`): check, download
// (with "updater:progress" events), install, download_and_install. Each runs
// on the blocking pool.
#include "app/app.h"
#include "ipc/call.h"

namespace brisel::commands {

Reply updater_check(App& app, const Call& call);
Reply updater_download(App& app, const Call& call);
Reply updater_install(App& app, const Call& call);
Reply updater_download_and_install(App& app, const Call& call);

}  // namespace brisel::commands
