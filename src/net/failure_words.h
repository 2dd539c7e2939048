#pragma once
// Network failures in the words a user reads. The library's own text is
// English and technical: it goes to the log, never into these sentences.
#include <string>
#include <string_view>

namespace brisel::net {

// "host" or "host:port" of an origin "scheme://host:port"; the port is left
// out when it is the scheme's default.
std::string place_of(std::string_view origin);

// A Spanish sentence for libcurl's result `code` on a request to `place`
// (see place_of). `library_text`, when given, is logged with the place.
std::string failure_words(int code, std::string_view place, std::string_view library_text = {});

}  // namespace brisel::net
