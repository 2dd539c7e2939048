/*
 * Answers the page's commands for voice, audio, system settings, installed applications and the
 * desktop organiser. A command with arguments reads them through an ArgReader and returns its
 * failure before doing anything else. The voice, audio and settings commands then reply through
 * not_yet_available, while the others call the tools and turn their results or errors into
 * replies. Applying and undoing a tidy-up are tied together by the log at undo_log_path().
 */
#include "lib/commands_tools.h"

#include "lib/args.h"
#include "lib/unavailable.h"
#include "tools/desktop_organizer.h"
#include "tools/installed_apps.h"

namespace brisel::commands {

// System voice, speech and audio.

Reply tts(App&, const Call& call) {
  ArgReader r(call);
  auto text = r.text("text");
  auto device = r.opt_text("device");
  // The values read above count only once failure() has come back empty, so this check stays
  // between the reads and their use.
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
  OrderedJson list = OrderedJson::array();
  // An absent `refresh` counts as false.
  for (const InstalledApp& app : cached_apps(refresh.value_or(false))) {
    OrderedJson item;
    to_json(item, app);
    list.push_back(std::move(item));
  }
  return Reply::value(Json(list));
}

Reply open_app(App&, const Call& call) {
  ArgReader r(call);
  auto id = r.text("id");
  if (auto e = r.failure()) return *e;
  // The brisel:: prefix is needed: inside this namespace the bare name finds the command itself,
  // not the tool's function. The organiser commands below qualify their calls for the same reason.
  if (auto opened = brisel::open_app(id); !opened) return Reply::error(opened.error());
  return Reply::value();
}

// Desktop organiser.

Reply organize_preview(App&, const Call&) {
  // The plan is only sent to the page; organize_apply works from the moves the page sends back,
  // not from a plan kept here.
  auto desktop = desktop_dir();
  if (!desktop) return Reply::error(desktop.error());
  auto plan = brisel::organize_preview(*desktop);
  if (!plan) return Reply::error(plan.error());
  OrderedJson out;
  to_json(out, *plan);
  return Reply::value(Json(out));
}

Reply organize_apply(App&, const Call& call) {
  ArgReader r(call);
  auto moves = r.list("moves", decode_move);
  // A malformed list of moves ends the command here, before the desktop is looked up or the
  // organiser called.
  if (auto e = r.failure()) return *e;
  auto desktop = desktop_dir();
  if (!desktop) return Reply::error(desktop.error());
  auto moved = brisel::organize_apply(*desktop, moves, undo_log_path());
  if (!moved) return Reply::error(moved.error());
  return Reply::value(*moved);
}

Reply organize_undo(App&, const Call&) {
  auto desktop = desktop_dir();
  if (!desktop) return Reply::error(desktop.error());
  // Must be given the same log path as organize_apply.
  auto moved = brisel::organize_undo(*desktop, undo_log_path());
  if (!moved) return Reply::error(moved.error());
  return Reply::value(*moved);
}

}  // namespace brisel::commands
