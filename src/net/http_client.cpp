/*
 * Sends blocking HTTP requests through libcurl and follows redirects itself, so that it can check
 * each target before going there. A request's origin is the key to a pool of idle handles: send
 * takes one, runs a transfer on it, and gives it back only if the transfer ended well. Redirects
 * loop through the same steps under one shared deadline. The mutex guards only the pool, so
 * transfers on different handles run side by side.
 */
#include "net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "net/curl.h"
#include "net/failure_words.h"

namespace brisel::net {

namespace {

// Ten redirects are followed, so up to eleven requests are made; an eleventh redirect ends the
// exchange as a failure.
constexpr int kMaxRedirects = 10;
// Longer time-outs are treated as this one; keeps the clock arithmetic in range.
constexpr std::uint64_t kLongestTimeoutSeconds = 1'000'000'000;

// Folds only A-Z, whatever the locale, which suits header names. Texts of different length are
// never equal.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

std::string ascii_lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct SlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// One part of a parsed address, or the empty text.
std::string url_part(CURLU* url, CURLUPart part, unsigned flags = 0) {
  // libcurl allocates the text, so it is copied and then released with curl_free.
  char* value = nullptr;
  if (curl_url_get(url, part, &value, flags) != CURLUE_OK || !value) return {};
  std::string out(value);
  curl_free(value);
  return out;
}

TransportFailure timed_out(std::string text) { return TransportFailure{std::move(text), true}; }

// The body never grows past the limit, so "limit - body.size()" in collect cannot wrap around.
struct BodySink {
  std::string body;
  std::size_t limit = 0;
  bool overflowed = false;
};

// libcurl's write callback, called for each piece of the body. With a limit of 10 and 8 bytes
// held, a piece of 5 adds 2, sets overflowed and aborts the transfer; a piece of 2 fills the body
// exactly and is accepted.
size_t collect(char* data, size_t size, size_t count, void* target) {
  auto* sink = static_cast<BodySink*>(target);
  const std::size_t n = size * count;
  if (n > sink->limit - sink->body.size()) {
    sink->body.append(data, sink->limit - sink->body.size());
    sink->overflowed = true;
    return CURL_WRITEFUNC_ERROR;
  }
  sink->body.append(data, n);
  return n;
}

// Other 3xx statuses, such as 304, are handed to the caller as plain responses.
bool is_redirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Checks for TLS here so that a libcurl built without it is reported when the client is created,
// not at the first https request.
Result<void> global_init() {
  if (auto ready = curl_ready(); !ready) return ready;
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  if (!info || !(info->features & CURL_VERSION_SSL))
    return std::unexpected(std::string("La biblioteca de red de este equipo no tiene conexiones seguras (TLS)"));
  return {};
}

}  // namespace

const Header* HttpRequest::find_header(std::string_view name) const {
  for (const Header& h : headers)
    if (equal_ignoring_case(h.name, name)) return &h;
  return nullptr;
}

bool has_control_char(std::string_view text) {
  return std::ranges::any_of(text, [](char c) {
    // Where char is signed, the bytes of non-ASCII UTF-8 letters are negative and would pass for
    // control characters without this cast.
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

namespace {

// The lower-cased scheme of an address that already parsed.
std::string url_scheme(std::string_view address) {
  std::size_t colon = address.find(':');
  return ascii_lower(std::string(address.substr(0, colon == std::string_view::npos ? 0 : colon)));
}

}  // namespace

Result<std::string> origin_of(std::string_view address) {
  std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
  if (!url) return std::unexpected(std::string("Faltó memoria para el pedido"));
  std::string text(address);
  if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
    return std::unexpected(std::string("La dirección no es válida"));
  std::string scheme = ascii_lower(url_part(url.get(), CURLUPART_SCHEME));
  if (scheme != "http" && scheme != "https") return std::unexpected(std::string("La dirección no empieza con http:// ni https://"));
  std::string host = ascii_lower(url_part(url.get(), CURLUPART_HOST));
  std::string port = url_part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (host.empty()) return std::unexpected(std::string("La dirección no nombra ningún servidor"));
  return scheme + "://" + host + ":" + port;
}

struct HttpClient::Handle {
  CURL* easy = nullptr;
};

void HttpClient::HandleDeleter::operator()(Handle* h) const {
  // The inner pointer is null when curl_easy_init failed in take, and the wrapper must still be
  // deleted.
  if (h->easy) curl_easy_cleanup(h->easy);
  delete h;
}

Result<std::unique_ptr<HttpClient>> HttpClient::create(HttpClientSettings settings) {
  if (auto ok = global_init(); !ok) return std::unexpected(ok.error());
  // The constructor is private, so std::make_unique cannot reach it; create is the way in, which
  // guarantees that global_init succeeded before any handle is made.
  return std::unique_ptr<HttpClient>(new HttpClient(std::move(settings)));
}

HttpClient::HttpClient(HttpClientSettings settings) : settings_(std::move(settings)) {}

HttpClient::~HttpClient() = default;

HttpClient::HandlePtr HttpClient::take(const std::string& origin) {
  {
    std::lock_guard lock(mutex_);
    auto it = idle_.find(origin);
    if (it != idle_.end() && !it->second.empty()) {
      // The handle given back last goes out first, as its connection is the likeliest to be still
      // open. The caller owns it alone until give_back.
      HandlePtr handle = std::move(it->second.back());
      it->second.pop_back();
      return handle;
    }
  }
  HandlePtr handle(new Handle);
  handle->easy = curl_easy_init();
  if (!handle->easy) return nullptr;
  return handle;
}

// Call this only after a transfer that ended with CURLE_OK. On other paths the handle is simply
// destroyed, which closes its connection.
void HttpClient::give_back(const std::string& origin, HandlePtr handle) {
  {
    std::lock_guard lock(mutex_);
    auto& idle = idle_[origin];
    if (idle.size() < settings_.max_idle_per_origin) {
      idle.push_back(std::move(handle));
      return;
    }
  }
  // A surplus handle closes its connection as it goes, outside the lock.
}

std::size_t HttpClient::idle_count(std::string_view origin) const {
  std::lock_guard lock(mutex_);
  auto it = idle_.find(origin);
  return it == idle_.end() ? 0 : it->second.size();
}

HttpResult HttpClient::send(const HttpRequest& request) {
  // A line break in a name or value would start another header line, and a colon in a name would
  // move the point where the value begins, so the whole request is refused before anything is
  // sent.
  for (const Header& h : request.headers) {
    if (h.name.empty() || h.name.find(':') != std::string::npos || has_control_char(h.name) ||
        has_control_char(h.value))
      return std::unexpected(TransportFailure{"El pedido lleva un encabezado no válido: " + h.name, false});
  }
  // Zero must be caught here, because libcurl reads a time-out of 0 as no limit.
  if (request.timeout_seconds == 0) return std::unexpected(timed_out("El pedido no tuvo tiempo para hacerse"));
  // One deadline covers all hops: if the first of 30 seconds' worth of hops takes 12, the next
  // gets at most 18.
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::seconds(std::min(request.timeout_seconds, kLongestTimeoutSeconds));

  auto origin = origin_of(request.url);
  if (!origin) return std::unexpected(TransportFailure{origin.error(), false});
  const std::string place = place_of(*origin);
  HandlePtr handle = take(*origin);
  if (!handle) return std::unexpected(TransportFailure{failure_words(CURLE_OUT_OF_MEMORY, place), false});

  // Working copies, since a redirect may change the address, the method and the headers while the
  // caller's request stays as it was.
  std::string url = request.url;
  HttpRequest::Method method = request.method;
  std::vector<Header> headers = request.headers;
  for (int hop = 0;; ++hop) {
    // The cast drops fractions, so less than a millisecond left becomes 0 and counts as expired
    // instead of reaching libcurl as no limit.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::unexpected(timed_out(failure_words(CURLE_OPERATION_TIMEDOUT, place)));

    CURL* easy = handle->easy;
    // Clears the options of the previous transfer, whose pointers led to local variables now gone,
    // but keeps the live connection.
    curl_easy_reset(easy);
    BodySink sink{.body = {}, .limit = request.max_body_bytes, .overflowed = false};
    char error_text[CURL_ERROR_SIZE] = {};
    std::unique_ptr<curl_slist, SlistDeleter> header_list;
    bool headers_ok = true;
    auto add_header = [&](const std::string& line) {
      // On failure the append returns null and leaves the old list intact, still owned by
      // header_list.
      curl_slist* grown = curl_slist_append(header_list.get(), line.c_str());
      if (!grown) {
        headers_ok = false;
        return;
      }
      (void)header_list.release();  // the list's head is the same node, or the first one
      // Without the release above, this reset would free the very list that was just extended.
      header_list.reset(grown);
    };
    // "Name;" is how the library sends a header with an empty value.
    for (const Header& h : headers) add_header(h.value.empty() ? h.name + ";" : h.name + ": " + h.value);
    add_header("Expect:");  // no 100-continue round trip
    if (!headers_ok) return std::unexpected(TransportFailure{failure_words(CURLE_OUT_OF_MEMORY, place), false});

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for time-outs, which does not work in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // One connection per handle, so the limit on idle handles also limits the idle connections of
    // an origin.
    curl_easy_setopt(easy, CURLOPT_MAXCONNECTS, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connect_timeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::min<long long>(left.count(), LONG_MAX)));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_text);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, kLoopbackNoProxy);
    // An empty proxy text switches off even a proxy named in the environment. For https, the
    // no-proxy list above makes the exception for loopback addresses.
    if (url_scheme(url) != "https") curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, header_list.get());
    if (!settings_.user_agent.empty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, settings_.user_agent.c_str());
    if (method == HttpRequest::Method::Post) {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      // libcurl does not copy the body, so the request must stay alive and unchanged until the
      // transfer ends. The explicit size below lets it contain zero bytes.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    CURLcode code = curl_easy_perform(easy);
    // Comes before the check of the result code: the abort in collect also makes the transfer
    // fail, and that path would lose the kept body. With a limit of 1,024, a 500 answer of 5,000
    // bytes becomes a StatusFailure holding the first 1,024; a 200 or a redirect that long becomes
    // a TransportFailure.
    if (sink.overflowed) {
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      if (status >= 400) return std::unexpected(StatusFailure{status, std::move(sink.body)});
      return std::unexpected(TransportFailure{
          place + " respondió más de " + std::to_string(request.max_body_bytes) + " bytes", false});
    }
    if (code != CURLE_OK) {
      // The handle's connection may be broken: it is not pooled again.
      std::string words = failure_words(code, place, error_text[0] ? error_text : curl_easy_strerror(code));
      return std::unexpected(TransportFailure{std::move(words), code == CURLE_OPERATION_TIMEDOUT});
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    // The Location resolved to an absolute address. libcurl only reports it here, as it has not
    // been told to follow redirects.
    curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);

    if (is_redirect(status) && location && *location) {
      // The text belongs to the handle, so it is copied before give_back, after which another
      // thread may take that handle and reset it.
      std::string target(location);
      give_back(*origin, std::move(handle));
      if (hop == kMaxRedirects)
        return std::unexpected(TransportFailure{failure_words(CURLE_TOO_MANY_REDIRECTS, place), false});
      auto target_origin = origin_of(target);
      // Scheme and port count too: a move from http to https on the same host is refused.
      if (!target_origin || *target_origin != *origin)
        return std::unexpected(TransportFailure{place + " redirigió a otra dirección, que no se siguió", false});
      if (status != 307 && status != 308 && method == HttpRequest::Method::Post) {
        // As browsers do: the body is not sent again, the request becomes a GET.
        method = HttpRequest::Method::Get;
        std::erase_if(headers, [](const Header& h) { return equal_ignoring_case(h.name, "Content-Type"); });
      }
      url = std::move(target);
      // Usually the handle just returned, with its connection still open, unless another thread
      // took it in between.
      handle = take(*origin);
      if (!handle) return std::unexpected(TransportFailure{failure_words(CURLE_OUT_OF_MEMORY, place), false});
      continue;
    }

    give_back(*origin, std::move(handle));
    // libcurl reports error statuses as completed transfers, so they are told apart here; the
    // handle is already back in the pool.
    if (status >= 400) return std::unexpected(StatusFailure{status, std::move(sink.body)});
    return HttpResponse{status, std::move(sink.body)};
  }
}

}  // namespace brisel::net
