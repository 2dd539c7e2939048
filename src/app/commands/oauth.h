#pragma once
// Commands of the Google sign-in, with the program's session (`Services::google`).
#include "app/app.h"
#include "ipc/call.h"

namespace brisel::commands {

Reply oauth_listen(App& app, const Call& call);
Reply oauth_exchange(App& app, const Call& call);
Reply oauth_confirm(App& app, const Call& call);
Reply oauth_refresh(App& app, const Call& call);
Reply oauth_has_session(App& app, const Call& call);
Reply oauth_signout(App& app, const Call& call);

}  // namespace brisel::commands
