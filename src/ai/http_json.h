#pragma once
// JSON requests of the AI clients: sending, reading, and the retry without a
// setting the service rejected.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "ai/providers.h"
#include "ipc/json.h"
#include "net/http_client.h"

namespace brisel::ai {

// The shared client with the overall time-out and the answer size limit of the requests built from it.
struct TimedClient {
  net::HttpClient* client = nullptr;
  std::uint64_t seconds = 0;
  std::size_t max_body_bytes = net::HttpRequest::kDefaultMaxBodyBytes;

  net::HttpRequest request(net::HttpRequest::Method method, std::string url) const {
    return net::HttpRequest{.method = method,
                            .url = std::move(url),
                            .headers = {},
                            .body = {},
                            .timeout_seconds = seconds,
                            .max_body_bytes = max_body_bytes};
  }
};

// Compact JSON in UTF-8, object members in ascending byte order of their names.
std::string write_json(const Json& value);

// What a successful answer that is not JSON gives; the parser's message goes to the log.
inline constexpr std::string_view kNotJson = "El servicio respondió algo que no es JSON";

// A successful answer's body as JSON, or kNotJson.
Result<Json> read_json(std::string_view body, std::string_view secret);

// Sends `request` and reads the answer as JSON; a failed request becomes its
// `map_http_error` text. `secret` is the key the request carries.
Result<Json> get_json(net::HttpClient& client, const net::HttpRequest& request, std::string_view secret);

// Sends `body` as JSON (adding "Content-Type: application/json" unless the
// request has a type) and reads the answer as JSON.
Result<Json> post_json(net::HttpClient& client, net::HttpRequest request, const Json& body, std::string_view secret);

// Whether a failure text is a status 400 whose message names one of `words`
// (sought in its lower-cased form, in order); gives the first such word.
bool rejects_setting(std::string_view error, std::initializer_list<std::string_view> words);

// POSTs `body` with the provider's credentials; when the service answers 400
// naming one of `words`, sends it once more without the member `drop_key`.
Result<Json> post_json_with_retry(const TimedClient& agent, const std::string& address, std::string_view provider,
                                  std::string_view key, Json body, std::string_view drop_key,
                                  std::initializer_list<std::string_view> words);

}  // namespace brisel::ai
