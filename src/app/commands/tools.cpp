/*
 * Turns page calls into calls of the desktop tools and their results into Replies. The application
 * list lives in the shared services; the organiser keeps no state here and looks up the desktop
 * directory on each call, answering with the error if that fails.
 */
#include "app/commands/tools.h"

#include "app/services.h"
#include "ipc/args.h"
#include "tools/desktop_organizer.h"
#include "tools/installed_apps.h"

namespace brisel::commands {

// Installed applications.

Reply list_apps(App& app, const Call& call) {
  ArgReader r(call);
  auto refresh = r.opt_boolean("refresh");
  if (auto e = r.failure()) return *e;
  // An absent "refresh" counts as false.
  return Reply::ordered(ordered_array(app.services->app_list.cached_apps(refresh.value_or(false))));
}

Reply open_app(App& app, const Call& call) {
  ArgReader r(call);
  auto id = r.text("id");
  if (auto e = r.failure()) return *e;
  if (auto opened = brisel::open_app(app.services->app_list, id); !opened) return Reply::error(opened.error());
  return Reply::value();
}

// Desktop organiser.

Reply organize_preview(App&, const Call&) {
  auto desktop = desktop_dir();
  if (!desktop) return Reply::error(desktop.error());
  // Qualified because the plain name would find this handler first.
  auto plan = brisel::organize_preview(*desktop);
  if (!plan) return Reply::error(plan.error());
  OrderedJson out;
  to_json(out, *plan);
  return Reply::ordered(std::move(out));
}

Reply organize_apply(App&, const Call& call) {
  ArgReader r(call);
  auto moves = r.list("moves", decode_move);
  if (auto e = r.failure()) return *e;
  auto desktop = desktop_dir();
  if (!desktop) return Reply::error(desktop.error());
  // The undo log path must be the one organize_undo passes, or an undo would not find what was
  // moved here.
  auto moved = brisel::organize_apply(*desktop, moves, undo_log_path());
  if (!moved) return Reply::error(moved.error());
  return Reply::value(*moved);
}

Reply organize_undo(App&, const Call&) {
  auto desktop = desktop_dir();
  if (!desktop) return Reply::error(desktop.error());
  auto moved = brisel::organize_undo(*desktop, undo_log_path());
  if (!moved) return Reply::error(moved.error());
  return Reply::value(*moved);
}

}  // namespace brisel::commands
