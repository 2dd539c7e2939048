#include "net/download.h"

#include <curl/curl.h>
#include <glib.h>

#include <algorithm>
#include <memory>

#include "net/curl.h"

namespace brisel::net {

namespace {

constexpr long kMaxRedirects = 5;

struct Transfer {
  const DownloadOptions* options = nullptr;
  std::uint64_t total = 0;  // announced by the answer being read (the last one after redirects)
  std::uint64_t received = 0;
  bool started = false;
  bool too_large = false;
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
    t->total = parse_content_length(trim(line.substr(line.find(':') + 1)));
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

std::expected<long, DownloadFailure> download(std::string_view url, const DownloadOptions& options) {
  if (auto ready = curl_ready(); !ready) return std::unexpected(DownloadFailure{.too_large = false, .text = ready.error()});
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return std::unexpected(DownloadFailure{.too_large = false, .text = "no se pudo preparar la descarga"});

  const std::string address(url);
  Transfer transfer{.options = &options};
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
  curl_easy_setopt(e, CURLOPT_NOPROXY, kLoopbackNoProxy);
  curl_easy_setopt(e, CURLOPT_USERAGENT, options.user_agent.c_str());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);

  const CURLcode code = curl_easy_perform(e);
  if (transfer.too_large || code == CURLE_FILESIZE_EXCEEDED)
    return std::unexpected(DownloadFailure{.too_large = true, .text = {}});
  if (code != CURLE_OK)
    return std::unexpected(DownloadFailure{.too_large = false, .text = error_text[0] ? error_text : curl_easy_strerror(code)});
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

}  // namespace brisel::net
