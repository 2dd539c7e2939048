/*
 * Answers the sign-in commands, each of which ends in the reply of not_yet_available. Those that
 * take arguments first read them by name through an ArgReader, and a failure it reports is
 * returned in place of that reply. No state is kept between calls.
 */
#include "oauth/commands.h"

#include "lib/args.h"
#include "lib/unavailable.h"

namespace brisel::commands {

Reply oauth_listen(App&, const Call& call) { return not_yet_available(call); }

Reply oauth_exchange(App&, const Call& call) {
  ArgReader r(call);
  auto code = r.text("code");
  auto verifier = r.text("verifier");
  auto redirect_uri = r.text("redirectUri");
  auto client_id = r.text("clientId");
  auto client_secret = r.text("clientSecret");
  // Asked once, after the last read and before the values are passed on.
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, code, verifier, redirect_uri, client_id, client_secret);
}

Reply oauth_confirm(App&, const Call& call) {
  ArgReader r(call);
  auto keep = r.boolean("keep");
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, keep);
}

Reply oauth_refresh(App&, const Call& call) {
  ArgReader r(call);
  auto client_id = r.text("clientId");
  auto client_secret = r.text("clientSecret");
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, client_id, client_secret);
}

Reply oauth_has_session(App&, const Call& call) { return not_yet_available(call); }

Reply oauth_signout(App&, const Call& call) { return not_yet_available(call); }

}  // namespace brisel::commands
