#pragma once
// Commands of the AI services, with the program's client (`Services::ai`).
#include "app/app.h"
#include "ipc/call.h"

namespace brisel::commands {

Reply ai_models(App& app, const Call& call);
Reply ai_connect(App& app, const Call& call);
Reply ai_disconnect(App& app, const Call& call);
Reply ai_warm(App& app, const Call& call);
Reply ai_complete(App& app, const Call& call);
Reply ai_transcribe(App& app, const Call& call);

}  // namespace brisel::commands
