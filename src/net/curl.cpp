#include "net/curl.h"

#include <curl/curl.h>

#include <string>

namespace brisel::net {

Result<void> curl_ready() {
  static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (code != CURLE_OK) return std::unexpected(std::string(curl_easy_strerror(code)));
  return {};
}

}  // namespace brisel::net
