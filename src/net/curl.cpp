/*
 * Sets up libcurl once for the whole program and reports the outcome to each caller.
 */
#include "net/curl.h"

#include <curl/curl.h>

#include <string>

#include "platform/log.h"

namespace brisel::net {

Result<void> curl_ready() {
  // A static local is initialised once even when threads race here; a failure is kept too, so
  // later calls do not retry.
  static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (code != CURLE_OK) {
    log_line(std::string("red: ") + curl_easy_strerror(code));
    return std::unexpected(std::string("No se pudo preparar la biblioteca de red"));
  }
  return {};
}

}  // namespace brisel::net
