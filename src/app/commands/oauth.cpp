/*
 * Carries a Google sign-in from the browser's answer to a stored session. oauth_listen opens a
 * local port and returns its number at once, while a thread waits for the callback and emits it as
 * an event. The page can then pass the code to oauth_exchange and settle the outcome with
 * oauth_confirm. The token work itself is done by the session in Services::google, which the other
 * commands share.
 */
#include "app/commands/oauth.h"

#include "app/services.h"
#include "ipc/args.h"
#include "ipc/events.h"
#include "ipc/result.h"
#include "oauth/listener.h"
#include "oauth/session.h"

namespace brisel::commands {

namespace {

// The tokens are passed to the page as the session returned them.
Reply to_reply(const Result<Json>& tokens) {
  return tokens ? Reply::value(*tokens) : Reply::error(tokens.error());
}

}  // namespace

Reply oauth_listen(App& app, const Call& call) {
  ArgReader r(call);
  auto state = r.text("state");
  if (auto e = r.failure()) return *e;
  // Binding comes before the thread starts, so a failure to bind is reported by this reply and the
  // port is already known.
  auto listener = oauth::bind_oauth_loopback();
  if (!listener) return Reply::error(listener.error());
  Host& host = app.host;
  // The listener is copied into the thread, which leaves its port readable below, while `state` is
  // moved and must not be used afterwards. The host is held by reference and has to outlive the
  // thread.
  host.start_thread([listener = *listener, state = std::move(state), &host] {
    oauth::run_oauth_listener(listener, state, [&host](const OrderedJson& callback) { host.emit(events::oauth_callback, callback); });
  });
  return Reply::value(Json(listener->port));
}

Reply oauth_exchange(App& app, const Call& call) {
  ArgReader r(call);
  auto code = r.text("code");
  auto verifier = r.text("verifier");
  auto redirect_uri = r.text("redirectUri");
  auto client_id = r.text("clientId");
  auto client_secret = r.text("clientSecret");
  if (auto e = r.failure()) return *e;
  return to_reply(app.services->google.exchange_code(code, verifier, redirect_uri, client_id, client_secret));
}

Reply oauth_confirm(App& app, const Call& call) {
  ArgReader r(call);
  auto keep = r.boolean("keep");
  if (auto e = r.failure()) return *e;
  auto done = app.services->google.confirm(keep);
  return done ? Reply::value() : Reply::error(done.error());
}

Reply oauth_refresh(App& app, const Call& call) {
  ArgReader r(call);
  auto client_id = r.text("clientId");
  auto client_secret = r.text("clientSecret");
  if (auto e = r.failure()) return *e;
  return to_reply(app.services->google.refresh_session(client_id, client_secret));
}

Reply oauth_has_session(App& app, const Call&) { return Reply::value(app.services->google.has_session()); }

Reply oauth_signout(App& app, const Call&) {
  // sign_out reports no result here, so this command answers with success each time.
  app.services->google.sign_out();
  return Reply::value();
}

}  // namespace brisel::commands
