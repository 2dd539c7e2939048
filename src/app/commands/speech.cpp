/*
 * Exposes speech recognition and spoken voices to the page. Both halves follow the same pattern: a
 * status read from what is installed, an install, an optional preload, and the command that does
 * the work. Recognition commands share the state in Services::vosk and voice commands the state in
 * Services::voices, so what a preload sets up there is within reach of later calls. The two
 * installs share one set of claims and one set of sources.
 */
#include "app/commands/speech.h"

#include "app/services.h"
#include "ipc/args.h"
#include "ipc/result.h"
#include "speech/folders.h"
#include "speech/recognizer/install.h"
#include "speech/recognizer/recognizer.h"
#include "speech/voices/engine.h"
#include "speech/voices/install.h"
#include "speech/voices/known_voices.h"

namespace brisel::commands {

namespace {

// Serves the commands that have only success or an error to report.
Reply null_or_error(const Result<void>& done) {
  return done ? Reply::value() : Reply::error(done.error());
}

}  // namespace

// Recognition.

Reply vosk_status(App&, const Call&) {
  return Reply::value(Json{{"installed", speech::vosk_installed()}, {"supported", true}});
}

Reply vosk_install(App& app, const Call&) {
  return null_or_error(vosk::install_vosk(app.host, app.services->install_claims, app.services->speech_sources));
}

// Works on the same recognizer state that vosk_recognize uses.
Reply vosk_preload(App& app, const Call&) { return null_or_error(vosk::load_vosk(app.services->vosk)); }

Reply vosk_recognize(App& app, const Call& call) {
  ArgReader r(call);
  auto wav = r.bytes("wav");
  // The grammar may be left out; the recognizer then receives an empty optional and not an empty
  // string.
  auto grammar = r.opt_text("grammar");
  if (auto e = r.failure()) return *e;
  auto recognized = vosk::recognize_wav(app.services->vosk, wav, grammar);
  if (!recognized) return Reply::error(recognized.error());
  // One recording yields two results, and the page gets both under separate names.
  return Reply::value(Json{{"free", recognized->free}, {"orders", recognized->orders}});
}

// Voices.

Reply voices_status(App&, const Call&) {
  Json installed = Json::array();
  // Goes through the known voices rather than the folder's contents, so a voice outside that list
  // is not reported, and the order is that of the list.
  for (std::string_view id : voices::KNOWN_VOICES)
    if (speech::voice_installed(id)) installed.push_back(id);
  return Reply::ordered(OrderedJson{{"supported", true}, {"engine", speech::engine_installed()}, {"installed", installed}});
}

Reply voices_install(App& app, const Call& call) {
  ArgReader r(call);
  auto id = r.text("id");
  if (auto e = r.failure()) return *e;
  Services& services = *app.services;
  return null_or_error(voices::install_voice(app.host, services.install_claims, id, services.speech_sources));
}

Reply voices_remove(App& app, const Call& call) {
  ArgReader r(call);
  auto id = r.text("id");
  if (auto e = r.failure()) return *e;
  // Removal is given the shared voice state as well as the id, the same state that preloading and
  // speaking use.
  return null_or_error(voices::remove_voice(app.services->voices, id));
}

Reply voices_preload(App& app, const Call& call) {
  ArgReader r(call);
  auto id = r.text("id");
  if (auto e = r.failure()) return *e;
  return null_or_error(voices::load_voice(app.services->voices, id));
}

Reply voices_speak(App& app, const Call& call) {
  ArgReader r(call);
  auto id = r.text("id");
  auto text = r.text("text");
  // Speaker and speed are optional and passed on as such; no default is chosen here.
  auto speaker = r.opt_int32("speaker");
  auto speed = r.opt_float32("speed");
  if (auto e = r.failure()) return *e;
  auto wav = voices::synthesize_wav(app.services->voices, id, text, speaker, speed);
  if (!wav) return Reply::error(wav.error());
  // The WAV data is moved into a binary reply, which avoids a copy and keeps the audio out of
  // JSON.
  return Reply::bytes(std::move(*wav));
}

}  // namespace brisel::commands
