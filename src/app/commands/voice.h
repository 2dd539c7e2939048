#pragma once
// Commands of the system voice, the audio outputs, the settings panels and the
// platform speech recogniser (which Linux does not have).
#include "app/app.h"
#include "ipc/call.h"

namespace brisel::commands {

Reply tts(App& app, const Call& call);
Reply audio_outputs(App& app, const Call& call);
Reply open_system_settings(App& app, const Call& call);
Reply speech_status(App& app, const Call& call);
Reply speech_listen(App& app, const Call& call);
Reply speech_cancel(App& app, const Call& call);

}  // namespace brisel::commands
