/*
 * Answers the page's commands for the panel, popup, toasts, quick window and island, plus deep
 * links and quitting. The window commands check their arguments first and then reply through
 * not_yet_available, so a bad argument is reported in preference to that reply. Structured
 * arguments are decoded by the functions of layout/requests.h. The last two commands take no
 * arguments and act on the program itself.
 */
#include "lib/commands_window.h"

#include "layout/requests.h"
#include "lib/args.h"
#include "lib/deep_link.h"
#include "lib/lifecycle.h"
#include "lib/unavailable.h"

namespace brisel::commands {

// Panel.

Reply list_monitors(App&, const Call& call) { return not_yet_available(call); }

Reply set_panel_layout(App&, const Call& call) {
  ArgReader r(call);
  // The whole layout arrives as one argument, so a wrong field inside it surfaces as a failure of
  // this reader, just like a wrong top-level argument.
  auto layout = r.record("layout", decode_panel_layout);
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, layout);
}

Reply set_panel_on_top(App&, const Call& call) {
  ArgReader r(call);
  auto on = r.boolean("on");
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, on);
}

Reply set_panel_visible(App&, const Call& call) {
  ArgReader r(call);
  auto visible = r.boolean("visible");
  auto focus = r.boolean("focus");
  // One check after both reads covers either argument; keep it after the last read when adding
  // another.
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, visible, focus);
}

Reply set_centered_window(App&, const Call& call) {
  ArgReader r(call);
  auto width = r.number("width");
  auto height = r.number("height");
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, width, height);
}

Reply set_glass(App&, const Call& call) {
  ArgReader r(call);
  auto dark = r.boolean("dark");
  auto reduce = r.boolean("reduce");
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, dark, reduce);
}

// Popup, toasts and quick-capture windows.

Reply show_quick_window(App&, const Call& call) { return not_yet_available(call); }

Reply hide_quick_window(App&, const Call& call) { return not_yet_available(call); }

Reply show_popup(App&, const Call& call) {
  ArgReader r(call);
  // `kind` and `side` pass decoding as any text, so a reply without a failure does not mean that
  // they hold a known word.
  auto req = r.record("req", decode_popup_req);
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, req);
}

Reply resize_popup(App&, const Call& call) {
  ArgReader r(call);
  auto width = r.number("width");
  auto height = r.number("height");
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, width, height);
}

Reply hide_popup(App&, const Call& call) { return not_yet_available(call); }

Reply show_toasts(App&, const Call& call) {
  // Unlike show_popup, the fields are separate top-level arguments here, not one record, so the
  // page must not nest them under `req`.
  ArgReader r(call);
  auto width = r.number("width");
  auto height = r.number("height");
  auto pad = r.number("pad");
  auto side = r.text("side");
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, width, height, pad, side);
}

Reply hide_toasts(App&, const Call& call) { return not_yet_available(call); }

// Island.

Reply show_island(App&, const Call& call) {
  // `width`, `height` and `monitor` are required; `front` may be left out.
  ArgReader r(call);
  auto width = r.number("width");
  auto height = r.number("height");
  auto monitor = r.index("monitor");
  auto front = r.opt_boolean("front");  // accepted and ignored
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, width, height, monitor, front);
}

Reply hide_island(App&, const Call& call) { return not_yet_available(call); }

Reply island_hit_areas(App&, const Call& call) {
  ArgReader r(call);
  // Rectangles are in logical pixels relative to the island's top-left corner, the frame in which
  // the island watcher tests the pointer.
  auto rects = r.hit_rects("rects");
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, rects);
}

Reply island_watch_edge(App&, const Call& call) {
  ArgReader r(call);
  // The optional reader keeps a missing monitor from being a failure, which show_island's plain
  // index does not allow.
  auto monitor = r.opt_index("monitor");  // absent clears the edge zone
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, monitor);
}

// The application.

Reply take_deep_link(App&, const Call&) {
  // With no link pending the page gets a successful reply holding null, not an error, so it can
  // ask without knowing whether there is one.
  auto link = pending_deep_link().take();
  return Reply::value(link ? Json(*link) : Json(nullptr));
}

// Goes through the same quit_application as the shell's quit handler in main.cpp, so both ways out
// share one path.
Reply quit_app(App& app, const Call&) {
  quit_application(app);
  return Reply::value();
}

}  // namespace brisel::commands
