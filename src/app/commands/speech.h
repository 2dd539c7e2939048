/*
 * Declares handlers that share one signature, so the dispatcher's table can point at them; there
 * the two status commands run on the calling thread and the others on the blocking pool.
 */
#pragma once
// Commands of the offline speech engines: recognition and voices.
#include "app/app.h"
#include "ipc/call.h"

namespace brisel::commands {

Reply vosk_status(App& app, const Call& call);
Reply vosk_install(App& app, const Call& call);
Reply vosk_preload(App& app, const Call& call);
Reply vosk_recognize(App& app, const Call& call);

Reply voices_status(App& app, const Call& call);
Reply voices_install(App& app, const Call& call);
Reply voices_remove(App& app, const Call& call);
Reply voices_preload(App& app, const Call& call);
Reply voices_speak(App& app, const Call& call);

}  // namespace brisel::commands
