/*
 * Answers the speech commands with not_yet_available. Commands that take arguments read them
 * through an ArgReader first, so a failed read is answered before the general reply.
 */
#include "speech/commands.h"

#include "lib/args.h"
#include "lib/unavailable.h"

namespace brisel::commands {

// Recognition.

Reply vosk_status(App&, const Call& call) { return not_yet_available(call); }

Reply vosk_install(App&, const Call& call) { return not_yet_available(call); }

Reply vosk_preload(App&, const Call& call) { return not_yet_available(call); }

Reply vosk_recognize(App&, const Call& call) {
  ArgReader r(call);
  auto wav = r.bytes("wav");
  auto grammar = r.opt_text("grammar");
  // The reader is asked once, after both reads, so this single check covers wav and grammar.
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, wav, grammar);
}

// Voices.

Reply voices_status(App&, const Call& call) { return not_yet_available(call); }

Reply voices_install(App&, const Call& call) {
  ArgReader r(call);
  auto id = r.text("id");
  // Returning here keeps a failed id out of the reply below.
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, id);
}

Reply voices_remove(App&, const Call& call) {
  ArgReader r(call);
  auto id = r.text("id");
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, id);
}

Reply voices_preload(App&, const Call& call) {
  ArgReader r(call);
  auto id = r.text("id");
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, id);
}

Reply voices_speak(App&, const Call& call) {
  ArgReader r(call);
  auto id = r.text("id");
  auto text = r.text("text");
  auto speaker = r.opt_int32("speaker");
  auto speed = r.opt_float32("speed");
  // One check stands for all four reads; a new argument must be read above it, or its failure
  // would go unnoticed.
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, id, text, speaker, speed);
}

}  // namespace brisel::commands
