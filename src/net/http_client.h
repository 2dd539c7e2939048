#pragma once
// A blocking HTTP client over libcurl with a pool of idle connections per origin.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ipc/result.h"

namespace brisel::net {

struct Header {
  std::string name;
  std::string value;  // may be empty: the header is then sent with no value
};

struct HttpRequest {
  enum class Method { Get, Post };
  Method method = Method::Get;
  std::string url;
  std::vector<Header> headers;
  std::string body;  // sent for POST
  // Overall time-out of the whole exchange, redirects included. Zero expires at once.
  std::uint64_t timeout_seconds = 30;
  // The longest answer body taken; a longer one ends the exchange (see HttpClient::send).
  std::size_t max_body_bytes = kDefaultMaxBodyBytes;

  static constexpr std::size_t kDefaultMaxBodyBytes = 16u << 20;

  // The value of the first header named `name` (compared without letter case).
  const Header* find_header(std::string_view name) const;
};

struct HttpResponse {
  long status = 0;
  std::string body;
};

// The service answered with status 400 or above; its body is kept.
struct StatusFailure {
  long status = 0;
  std::string body;
};

// No answer: name lookup, connection, TLS, time-out, broken connection, refused redirect.
struct TransportFailure {
  std::string text;
  bool timed_out = false;
};

using HttpError = std::variant<StatusFailure, TransportFailure>;
using HttpResult = std::expected<HttpResponse, HttpError>;

struct HttpClientSettings {
  std::chrono::milliseconds connect_timeout{6000};
  std::size_t max_idle_per_origin = 4;
  std::string user_agent;
};

// Thread-safe. Each origin (scheme, host, port) keeps up to `max_idle_per_origin`
// idle transfer handles, each holding its live connection for the next request.
// Redirects are followed only within the request's own origin, so credentials
// never travel elsewhere. A proxy from the environment is used only for https
// (tunnelled) to addresses off this machine: plain http and loopback services
// are always reached directly, so no proxy ever sees a request in clear.
// An answer body longer than the request's `max_body_bytes` is not read on: an
// error status keeps the body's first `max_body_bytes` bytes, a success status
// becomes a transport failure.
class HttpClient {
 public:
  // Fails with the library's text when it cannot be set up.
  static Result<std::unique_ptr<HttpClient>> create(HttpClientSettings settings);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpResult send(const HttpRequest& request);

  // Idle handles kept for `origin` ("http://127.0.0.1:8080"); for tests.
  std::size_t idle_count(std::string_view origin) const;

 private:
  explicit HttpClient(HttpClientSettings settings);
  struct Handle;
  struct HandleDeleter {
    void operator()(Handle* h) const;
  };
  using HandlePtr = std::unique_ptr<Handle, HandleDeleter>;

  HandlePtr take(const std::string& origin);
  void give_back(const std::string& origin, HandlePtr handle);

  HttpClientSettings settings_;
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<HandlePtr>, std::less<>> idle_;
};

// "scheme://host:port" of an absolute http(s) address, lower-cased, with the
// scheme's default port filled in; nothing when the address does not parse.
Result<std::string> origin_of(std::string_view url);

// Whether `text` holds a control character (U+0000-U+001F or U+007F).
bool has_control_char(std::string_view text);

}  // namespace brisel::net
