#pragma once
// What runs once the event loop is ready, and the configuration thread.
#include <expected>
#include <functional>
#include <string>

#include "app/app.h"
#include "ipc/result.h"

namespace brisel {

// What the windows need before their pages ask for it: the deep-link
// listener, the start-up link, the glass and the workspace hints.
Result<void> setup_app(App& app);
// What can wait until the first page has loaded: the tray and the display watcher.
Result<void> setup_background(App& app);

// Puts the program's tray item on the desktop.
Result<void> show_tray(Host& host);

// Runs `build` on a thread of its own with an 8 MiB stack and waits for it.
Result<void> run_on_config_thread(const std::function<void()>& build);

}  // namespace brisel
