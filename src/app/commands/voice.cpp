/*
 * Answers calls for the system voice, the audio outputs and the settings panes by calling the
 * speech library and turning its errors into error Replies. The recogniser commands do no work:
 * they give fixed answers that tell the page there is nothing to use.
 */
#include "app/commands/voice.h"

#include "ipc/args.h"
#include "speech/system_voice/audio_outputs.h"
#include "speech/system_voice/settings_panes.h"
#include "speech/system_voice/system_voice.h"

namespace brisel::commands {

Reply tts(App&, const Call& call) {
  ArgReader r(call);
  auto text = r.text("text");
  auto device = r.opt_text("device");
  if (auto e = r.failure()) return *e;
  if (auto started = speak_with_system_voice(text, device); !started) return Reply::error(started.error());
  return Reply::value();
}

Reply audio_outputs(App&, const Call&) {
  return Reply::ordered(ordered_array(list_audio_outputs()));
}

Reply open_system_settings(App&, const Call& call) {
  ArgReader r(call);
  auto target = r.text("target");
  if (auto e = r.failure()) return *e;
  if (auto opened = open_settings_pane(target); !opened) return Reply::error(opened.error());
  return Reply::value();
}

// Both keys are present with null, so the page gets the same object shape on each call.
Reply speech_status(App&, const Call&) { return Reply::value(Json{{"online", nullptr}, {"spanish", nullptr}}); }

Reply speech_listen(App&, const Call&) { return Reply::error("NO_NATIVE_SPEECH"); }

Reply speech_cancel(App&, const Call&) { return Reply::value(); }

}  // namespace brisel::commands
