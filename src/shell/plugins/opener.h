#pragma once
// Opening web, mail and phone links in the system's handler.
#include <expected>
#include <functional>
#include <string>

#include "shell/call.h"
#include "shell/json.h"

namespace brisel {

using UriLauncher = std::function<std::expected<void, std::string>(const std::string&)>;

// plugin:opener|open_url {url}: checked against the opener's scope, then handed to `launch`.
Reply open_url(const Json& args, const UriLauncher& launch);

// Opens `uri` with the desktop's default handler for its scheme.
std::expected<void, std::string> launch_uri_with_system(const std::string& uri);

}  // namespace brisel
