/*
 * Decodes the page's window calls and passes them to the functions that place, show and hide the
 * windows. A handler with arguments reads them all first and checks the reader's failure once,
 * before it changes anything, so a bad argument leaves the windows as they were; quit_app alone
 * goes on without that check. Functions that can fail report through answer(), the others are
 * followed by an empty success. Several handlers pass on call.window, so the result depends on
 * which window made the call.
 */
#include "app/commands/window.h"

#include "app/deep_link.h"
#include "app/lifecycle.h"
#include "app/windows/island.h"
#include "app/windows/monitors.h"
#include "app/windows/panel.h"
#include "app/windows/popup.h"
#include "ipc/args.h"
#include "layout/requests.h"
#include "platform/log.h"

namespace brisel::commands {

namespace {

// Turns a result without a value into a Reply: success answers with an empty value, failure with
// the error's own text.
Reply answer(const Result<void>& done) { return done ? Reply::value() : Reply::error(done.error()); }

}  // namespace

// Panel.

Reply list_monitors(App& app, const Call& call) {
  // The calling window is passed along, so the list is built with regard to that window. The value
  // is moved out, as the local result is not used again.
  auto list = brisel::list_monitors(app, call.window);
  return list ? Reply::value(std::move(*list)) : Reply::error(list.error());
}

Reply set_panel_layout(App& app, const Call& call) {
  ArgReader r(call);
  auto layout = r.record("layout", decode_panel_layout);
  if (auto e = r.failure()) return *e;
  return answer(brisel::set_panel_layout(app, call.window, layout));
}

Reply set_panel_on_top(App& app, const Call& call) {
  ArgReader r(call);
  auto on = r.boolean("on");
  if (auto e = r.failure()) return *e;
  return answer(brisel::set_panel_on_top(app, on));
}

Reply set_panel_visible(App& app, const Call& call) {
  ArgReader r(call);
  auto visible = r.boolean("visible");
  // Read even if "visible" is false, so a call that hides the panel must still send "focus".
  auto focus = r.boolean("focus");
  if (auto e = r.failure()) return *e;
  return answer(brisel::set_panel_visible(app, visible, focus));
}

Reply set_centered_window(App& app, const Call& call) {
  ArgReader r(call);
  auto width = r.number("width");
  auto height = r.number("height");
  if (auto e = r.failure()) return *e;
  return answer(brisel::set_centered_window(app, call.window, width, height));
}

Reply set_glass(App& app, const Call& call) {
  ArgReader r(call);
  (void)r.boolean("dark");  // required, though the backdrop looks the same either way
  auto reduce = r.boolean("reduce");
  if (auto e = r.failure()) return *e;
  // Gives no result to check, so the page hears success once the arguments have decoded.
  apply_glass(app, call.window, reduce);
  return Reply::value();
}

// Popup, toasts and quick-capture windows.

Reply show_quick_window(App& app, const Call&) { return answer(brisel::show_quick_window(app)); }

Reply hide_quick_window(App& app, const Call&) { return answer(brisel::hide_quick_window(app)); }

Reply show_popup(App& app, const Call& call) {
  ArgReader r(call);
  auto req = r.record("req", decode_popup_req);
  if (auto e = r.failure()) return *e;
  return answer(brisel::show_popup(app, req));
}

Reply resize_popup(App& app, const Call& call) {
  ArgReader r(call);
  auto width = r.number("width");
  auto height = r.number("height");
  if (auto e = r.failure()) return *e;
  return answer(brisel::resize_popup(app, width, height));
}

Reply hide_popup(App& app, const Call&) {
  // Shared with the loss of focus in the window events, so both ways of closing tell the page in
  // the same manner, and closing a popup that is already hidden does nothing.
  close_popup(app);
  return Reply::value();
}

Reply show_toasts(App& app, const Call& call) {
  ArgReader r(call);
  // Braced initialisers run from left to right, so the arguments are read in this order; the
  // request may hold unusable values until the failure check below has passed.
  ToastsReq req{
      .width = r.number("width"), .height = r.number("height"), .pad = r.number("pad"), .side = r.text("side")};
  if (auto e = r.failure()) return *e;
  return answer(place_toasts(app, req));
}

Reply hide_toasts(App& app, const Call&) {
  brisel::hide_toasts(app);
  return Reply::value();
}

// Island.

Reply show_island(App& app, const Call& call) {
  ArgReader r(call);
  auto width = r.number("width");
  auto height = r.number("height");
  // Unlike the index in island_watch_edge, this one is required: a call without a monitor is
  // answered with the reader's failure.
  auto monitor = r.index("monitor");
  (void)r.opt_boolean("front");  // accepted and ignored
  if (auto e = r.failure()) return *e;
  return answer(place_island(app, width, height, monitor));
}

Reply hide_island(App& app, const Call&) {
  brisel::hide_island(app);
  return Reply::value();
}

Reply island_hit_areas(App& app, const Call& call) {
  ArgReader r(call);
  auto rects = r.record("rects", decode_hit_rects);
  if (auto e = r.failure()) return *e;
  set_island_hit_areas(app, std::move(rects));
  return Reply::value();
}

// The calling window's parts that show something.
Reply set_visible_parts(App& app, const Call& call) {
  ArgReader r(call);
  auto parts = r.record("parts", decode_visible_parts);
  if (auto e = r.failure()) return *e;
  // Stored under the calling window's label, so a page can report only its own parts.
  app.host.set_visible_parts(call.window, std::move(parts));
  return Reply::value();
}

Reply island_watch_edge(App& app, const Call& call) {
  ArgReader r(call);
  auto monitor = r.opt_index("monitor");  // absent or null clears the edge zone
  if (auto e = r.failure()) return *e;
  brisel::island_watch_edge(app, monitor);
  return Reply::value();
}

// The application.

Reply take_deep_link(App& app, const Call&) {
  // Taking also clears the link, so a second call answers null until another link arrives.
  auto link = app.pending_deep_link.take();
  return Reply::value(link ? Json(*link) : Json(nullptr));
}

Reply quit_app(App& app, const Call& call) {
  // The page names the reason when its last changes could not be saved: the
  // program still ends, but says so instead of ending as if all went well.
  ArgReader r(call);
  // The reader's failure is not looked at on purpose of the result: whatever the argument holds,
  // the call goes on to quit.
  auto unsaved = r.opt_text("unsaved");
  if (unsaved) {
    log_line("se cierra sin guardar los últimos cambios: " + *unsaved);
    // Must be set before quit_application, which may end the program at once and reads the status
    // as it does.
    app.exit_status = 1;
  }
  // If the program has already asked the page to finish, this call is the page's reply and ends it
  // now. If nothing was asked yet, it starts that exchange: the page gets the quitting event and
  // the grace period begins.
  quit_application(app);
  return Reply::value();
}

}  // namespace brisel::commands
