#pragma once
// Commands of the Google sign-in.
#include "app/app.h"
#include "ipc/call.h"
#include "oauth/session.h"

namespace brisel::commands {

// With the program's own session: the built-in endpoints and the system keychain.
Reply oauth_listen(App& app, const Call& call);
Reply oauth_exchange(App& app, const Call& call);
Reply oauth_confirm(App& app, const Call& call);
Reply oauth_refresh(App& app, const Call& call);
Reply oauth_has_session(App& app, const Call& call);
Reply oauth_signout(App& app, const Call& call);

// The same commands with a given session.
Reply oauth_exchange(oauth::GoogleSession& session, const Call& call);
Reply oauth_confirm(oauth::GoogleSession& session, const Call& call);
Reply oauth_refresh(oauth::GoogleSession& session, const Call& call);
Reply oauth_has_session(oauth::GoogleSession& session, const Call& call);
Reply oauth_signout(oauth::GoogleSession& session, const Call& call);

// Points the program's session at other endpoints (test builds, under automation).
void use_google_endpoints(oauth::GoogleEndpoints endpoints);

}  // namespace brisel::commands
