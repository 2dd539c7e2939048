#pragma once
// Failed AI requests as the error texts the page reads by their code.
#include <string>
#include <string_view>

#include "net/http_client.h"

namespace brisel::ai {

// Longest service message kept in an error text, in Unicode scalar values.
inline constexpr std::size_t kMessageChars = 260;

// "BAD_KEY: …", "NO_CREDIT: …", "RATE_LIMIT: …", "HTTP s: …", "TIMEOUT" or
// "OFFLINE: …". `secret` (the key the request carried) is masked wherever the
// service echoed it.
std::string map_http_error(const net::HttpError& failure, std::string_view secret = {});

}  // namespace brisel::ai
