#include "lib/commands_tools.h"

#include "lib/args.h"
#include "lib/unavailable.h"
#include "tools/organizer_types.h"

namespace brisel::commands {

// System voice, speech and audio.

Reply tts(App&, const Call& call) {
  ArgReader r(call);
  auto text = r.text("text");
  auto device = r.opt_text("device");
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, text, device);
}

Reply speech_listen(App&, const Call& call) { return not_yet_available(call); }

Reply speech_cancel(App&, const Call& call) { return not_yet_available(call); }

Reply speech_status(App&, const Call& call) { return not_yet_available(call); }

Reply audio_outputs(App&, const Call& call) { return not_yet_available(call); }

Reply open_system_settings(App&, const Call& call) {
  ArgReader r(call);
  auto target = r.text("target");
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, target);
}

// Installed applications.

Reply list_apps(App&, const Call& call) {
  ArgReader r(call);
  auto refresh = r.opt_boolean("refresh");
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, refresh);
}

Reply open_app(App&, const Call& call) {
  ArgReader r(call);
  auto id = r.text("id");
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, id);
}

// Desktop organiser.

Reply organize_preview(App&, const Call& call) { return not_yet_available(call); }

Reply organize_apply(App&, const Call& call) {
  ArgReader r(call);
  auto moves = r.list("moves", decode_move);
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, moves);
}

Reply organize_undo(App&, const Call& call) { return not_yet_available(call); }

}  // namespace brisel::commands
