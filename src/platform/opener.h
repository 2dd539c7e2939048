#pragma once
// Opening web, mail and phone links in the system's handler.
#include <expected>
#include <functional>
#include <string>

#include "ipc/call.h"
#include "ipc/result.h"

namespace brisel {

using UriLauncher = std::function<Result<void>(const std::string&)>;

// Checks `url` against the opener's scope, then hands it to `launch`.
Reply open_url(const std::string& url, const UriLauncher& launch);

// Opens `uri` with the desktop's default handler for its scheme.
Result<void> launch_uri_with_system(const std::string& uri);

}  // namespace brisel
