#pragma once
// What the program's libcurl users share.
#include "ipc/result.h"

namespace brisel::net {

// Addresses of this machine: never reached through a proxy.
inline constexpr const char* kLoopbackNoProxy = "localhost,127.0.0.0/8,::1";

// libcurl's one-time set-up; a Spanish text when that failed (the library's goes to the log).
Result<void> curl_ready();

}  // namespace brisel::net
