#pragma once
// Commands of the files the user keeps: a copy saved into the download folder
// and a file picked in the file chooser.
#include "app/app.h"
#include "ipc/call.h"

namespace brisel::commands {

Reply save_download(App& app, const Call& call);
Reply pick_import_file(App& app, const Call& call);

}  // namespace brisel::commands
