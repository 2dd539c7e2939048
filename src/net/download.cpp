#include "net/download.h"

#include <curl/curl.h>
#include <glib.h>

#include <algorithm>
#include <memory>

#include "net/curl.h"
#include "net/failure_words.h"
#include "net/http_client.h"

namespace brisel::net {

namespace {

constexpr long kMaxRedirects = 5;

struct Transfer {
  const DownloadOptions* options = nullptr;
  std::uint64_t total = 0;  // announced by the answer being read (the last one after redirects)
  std::uint64_t received = 0;
  bool started = false;
  bool too_large = false;
  bool own_length = false;  // libcurl was told to leave the Content-Length alone
  bool odd_length = false;  // a Content-Length that is not a number was met
};

bool header_is(std::string_view line, std::string_view name) {
  if (line.size() <= name.size() || line[name.size()] != ':') return false;
  return std::ranges::equal(line.substr(0, name.size()), name,
                            [](char a, char b) { return g_ascii_tolower(a) == g_ascii_tolower(b); });
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

size_t on_header(char* data, size_t size, size_t count, void* target) {
  auto* t = static_cast<Transfer*>(target);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    t->total = 0;  // a new answer (after a redirect) announces its own length
  } else if (header_is(line, "Content-Length")) {
    const std::string_view value = trim(line.substr(line.find(':') + 1));
    t->total = parse_content_length(value);
    // libcurl takes the leading digits of "12a" and would cut the body there.
    if (t->total == 0 && value.find_first_not_of("+0") != std::string_view::npos && !t->own_length) {
      t->odd_length = true;
      return 0;
    }
  }
  return size * count;
}

size_t on_body(char* data, size_t size, size_t count, void* target) {
  auto* t = static_cast<Transfer*>(target);
  const std::size_t n = size * count;
  if (!t->started) {
    t->started = true;
    if (t->options->on_start) t->options->on_start(t->total);
  }
  if (n > t->options->max_bytes - t->received) {
    t->too_large = true;
    return CURL_WRITEFUNC_ERROR;
  }
  t->received += n;
  if (t->options->on_data) t->options->on_data(data, n);
  return n;
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

}  // namespace

std::uint64_t parse_content_length(std::string_view value) {
  if (value.starts_with('+')) value.remove_prefix(1);
  if (value.empty()) return 0;
  std::uint64_t n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return 0;
    const unsigned digit = static_cast<unsigned>(c - '0');
    if (n > (UINT64_MAX - digit) / 10) return 0;
    n = n * 10 + digit;
  }
  return n;
}

namespace {

struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// One attempt. With `own_length` libcurl leaves the Content-Length to us and
// the answer ends when the server closes the connection, which the request
// then asks for.
std::expected<long, DownloadFailure> attempt(const std::string& address, const DownloadOptions& options,
                                             bool own_length, Transfer& transfer, CURLcode& code) {
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return std::unexpected(DownloadFailure{.too_large = false, .text = "no se pudo preparar la descarga"});
  std::unique_ptr<curl_slist, SlistDeleter> headers;
  char error_text[CURL_ERROR_SIZE] = {};
  CURL* e = easy.get();
  curl_easy_setopt(e, CURLOPT_URL, address.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, options.redirect_protocols.c_str());
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(e, CURLOPT_FAILONERROR, options.fail_on_status ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connect_timeout.count()));
  if (options.stall.count() > 0) {
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.stall.count()));
  }
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_bytes));
  if (options.read_buffer_bytes > 0)
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, static_cast<long>(options.read_buffer_bytes));
  if (own_length) {
    curl_easy_setopt(e, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    headers.reset(curl_slist_append(nullptr, "Connection: close"));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
  }
  curl_easy_setopt(e, CURLOPT_NOPROXY, kLoopbackNoProxy);
  curl_easy_setopt(e, CURLOPT_USERAGENT, options.user_agent.c_str());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);

  code = curl_easy_perform(e);
  if (transfer.too_large || code == CURLE_FILESIZE_EXCEEDED)
    return std::unexpected(DownloadFailure{.too_large = true, .text = {}});
  if (code != CURLE_OK) {
    auto origin = origin_of(address);
    std::string words = failure_words(code, origin ? place_of(*origin) : std::string("el servidor"),
                                      error_text[0] ? error_text : curl_easy_strerror(code));
    return std::unexpected(DownloadFailure{.too_large = false, .text = std::move(words)});
  }
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

}  // namespace

std::expected<long, DownloadFailure> download(std::string_view url, const DownloadOptions& options) {
  if (auto ready = curl_ready(); !ready) return std::unexpected(DownloadFailure{.too_large = false, .text = ready.error()});
  const std::string address(url);
  Transfer transfer{.options = &options};
  CURLcode code = CURLE_OK;
  auto result = attempt(address, options, false, transfer, code);
  // libcurl refuses an answer whose Content-Length is not a number ("abc",
  // "-5") before any byte of the body, and "12a" is stopped by on_header.
  // Such a length counts as unknown:
  // the same request goes once more with the length left to us, read to the
  // end of the connection. The callers check what arrives (digest, signature).
  if (!result && (code == CURLE_WEIRD_SERVER_REPLY || transfer.odd_length) && !transfer.started) {
    transfer = Transfer{.options = &options, .own_length = true};
    result = attempt(address, options, true, transfer, code);
  }
  return result;
}

}  // namespace brisel::net
