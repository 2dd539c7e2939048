#include "app/commands/oauth.h"

#include "build_settings.h"
#include "ipc/args.h"
#include "ipc/events.h"
#include "ipc/result.h"
#include "oauth/listener.h"
#include "oauth/session.h"

namespace brisel::commands {

namespace {

oauth::GoogleSession& program_session() {
  static net::SecretServiceKeyStore keys{std::string(build::app_id)};
  static oauth::GoogleSession session(keys, oauth::GoogleEndpoints::from_build());
  return session;
}

Reply to_reply(const Result<Json>& tokens) {
  return tokens ? Reply::value(*tokens) : Reply::error(tokens.error());
}

}  // namespace

void use_google_endpoints(oauth::GoogleEndpoints endpoints) { program_session().set_endpoints(std::move(endpoints)); }

Reply oauth_listen(App& app, const Call& call) {
  ArgReader r(call);
  auto state = r.text("state");
  if (auto e = r.failure()) return *e;
  auto listener = oauth::bind_oauth_loopback();
  if (!listener) return Reply::error(listener.error());
  Host& host = app.host;
  host.start_thread([listener = *listener, state = std::move(state), &host] {
    oauth::run_oauth_listener(listener, state, [&host](const OrderedJson& callback) { host.emit(events::oauth_callback, callback); });
  });
  return Reply::value(Json(listener->port));
}

Reply oauth_exchange(oauth::GoogleSession& session, const Call& call) {
  ArgReader r(call);
  auto code = r.text("code");
  auto verifier = r.text("verifier");
  auto redirect_uri = r.text("redirectUri");
  auto client_id = r.text("clientId");
  auto client_secret = r.text("clientSecret");
  if (auto e = r.failure()) return *e;
  return to_reply(session.exchange_code(code, verifier, redirect_uri, client_id, client_secret));
}

Reply oauth_confirm(oauth::GoogleSession& session, const Call& call) {
  ArgReader r(call);
  auto keep = r.boolean("keep");
  if (auto e = r.failure()) return *e;
  auto done = session.confirm(keep);
  return done ? Reply::value() : Reply::error(done.error());
}

Reply oauth_refresh(oauth::GoogleSession& session, const Call& call) {
  ArgReader r(call);
  auto client_id = r.text("clientId");
  auto client_secret = r.text("clientSecret");
  if (auto e = r.failure()) return *e;
  return to_reply(session.refresh_session(client_id, client_secret));
}

Reply oauth_has_session(oauth::GoogleSession& session, const Call&) { return Reply::value(session.has_session()); }

Reply oauth_signout(oauth::GoogleSession& session, const Call&) {
  session.sign_out();
  return Reply::value();
}

Reply oauth_exchange(App&, const Call& call) { return oauth_exchange(program_session(), call); }
Reply oauth_confirm(App&, const Call& call) { return oauth_confirm(program_session(), call); }
Reply oauth_refresh(App&, const Call& call) { return oauth_refresh(program_session(), call); }
Reply oauth_has_session(App&, const Call& call) { return oauth_has_session(program_session(), call); }
Reply oauth_signout(App&, const Call& call) { return oauth_signout(program_session(), call); }

}  // namespace brisel::commands
