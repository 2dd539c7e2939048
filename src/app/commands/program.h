#pragma once
// The program as a whole: its version, a restart, events between pages and
// links opened in the system's handler.
#include "app/app.h"
#include "ipc/call.h"

namespace brisel::commands {

Reply app_version(App& app, const Call& call);
// Starts a fresh copy of the program and ends this one.
Reply process_restart(App& app, const Call& call);
// {event, payload}: sends the event to every window.
Reply event_emit(App& app, const Call& call);
// {url}: opens it in the system's handler when the opener's scope allows it.
Reply open_url(App& app, const Call& call);

}  // namespace brisel::commands
