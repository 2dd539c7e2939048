#pragma once
// Commands of the desktop tools: system voice and speech, audio outputs,
// settings panes, installed applications and the desktop organiser.
#include "lib/app.h"
#include "shell/call.h"

namespace brisel::commands {

Reply tts(App& app, const Call& call);
Reply speech_listen(App& app, const Call& call);
Reply speech_cancel(App& app, const Call& call);
Reply speech_status(App& app, const Call& call);
Reply audio_outputs(App& app, const Call& call);
Reply open_system_settings(App& app, const Call& call);

Reply list_apps(App& app, const Call& call);
Reply open_app(App& app, const Call& call);

Reply organize_preview(App& app, const Call& call);
Reply organize_apply(App& app, const Call& call);
Reply organize_undo(App& app, const Call& call);

}  // namespace brisel::commands
