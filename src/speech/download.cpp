/*
 * Downloads a file into memory with libcurl and returns it only when its SHA-256 matches the
 * expected digest. During curl_easy_perform, curl calls on_header and on_body, which share one
 * Transfer on the caller's stack: the header callback records the announced length, and the body
 * callback collects bytes, enforces the size limit and reports progress. The hash is computed
 * after the transfer has ended, so progress is reported for bytes that are not yet verified.
 */
#include "speech/download.h"
#include "ipc/result.h"

#include <build_settings.h>
#include <curl/curl.h>
#include <glib.h>

#include <algorithm>
#include <memory>

namespace brisel::speech {

namespace {

// Addresses of this machine: never reached through a proxy.
constexpr const char* kNoProxy = "localhost,127.0.0.0/8,::1";
constexpr long kMaxRedirects = 5;

struct Transfer {
  const DownloadProgress* progress = nullptr;
  std::uint64_t max_bytes = 0;
  Bytes body;
  std::uint64_t total = 0;  // of the answer being read (the last one after redirects)
  // The body size at the last progress call; on_body measures the next step from here.
  std::uint64_t reported = 0;
  bool too_large = false;
};

bool header_is(std::string_view line, std::string_view name) {
  // The line must be longer than the name, or reading the colon's place would run past its end.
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

// curl's header data has no terminating NUL, hence the view with an explicit length. Returning
// anything but the full byte count would abort the transfer.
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
  // Reserves once, before the first bytes. The announced length is capped by max_bytes, so a
  // server cannot make this ask for more memory than the limit; an unknown length is 0 and the
  // body grows as it arrives.
  if (t->body.empty() && t->body.capacity() == 0) t->body.reserve(std::min(t->total, t->max_bytes));
  // The body never exceeds max_bytes, so this subtraction cannot wrap, whereas adding n to the
  // size might. With a limit of 100 and 90 bytes held, a block of 20 is refused because 20 > 10.
  if (n > t->max_bytes - t->body.size()) {
    t->too_large = true;
    return CURL_WRITEFUNC_ERROR;
  }
  t->body.insert(t->body.end(), data, data + n);
  const std::uint64_t done = t->body.size();
  // Progress comes only after more than kProgressStep new bytes, so a short remainder at the end
  // goes unreported.
  if (done - t->reported > kProgressStep) {
    if (*t->progress) (*t->progress)(done, t->total);
    t->reported = done;
  }
  return n;
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

}  // namespace

// Reads decimal digits after an optional plus sign. Anything else, including an empty or
// overflowing value, gives 0, which on_body treats as an unknown length.
std::uint64_t parse_content_length(std::string_view value) {
  if (value.starts_with('+')) value.remove_prefix(1);
  if (value.empty()) return 0;
  std::uint64_t n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return 0;
    const unsigned digit = static_cast<unsigned>(c - '0');
    // Tests before multiplying, as the product could wrap. For n = 1844674407370955161 a digit 5
    // just fits into 64 bits, while a digit 6 lowers the bound by one and gives 0.
    if (n > (UINT64_MAX - digit) / 10) return 0;
    n = n * 10 + digit;
  }
  return n;
}

std::string to_hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    // The high half goes first, so 0xaf becomes "af".
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0f]);
  }
  return out;
}

std::string sha256_hex(std::span<const std::uint8_t> bytes) {
  std::unique_ptr<GChecksum, decltype(&g_checksum_free)> sum(g_checksum_new(G_CHECKSUM_SHA256), g_checksum_free);
  // GLib takes lengths as gssize: feed very large buffers in pieces.
  constexpr std::size_t kPiece = 1u << 30;
  for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
    const std::size_t n = std::min(kPiece, bytes.size() - at);
    g_checksum_update(sum.get(), bytes.data() + at, static_cast<gssize>(n));
  }
  std::uint8_t digest[32];
  gsize length = sizeof digest;
  g_checksum_get_digest(sum.get(), digest, &length);
  return to_hex(std::span(digest, length));
}

Result<Bytes> download_verified(std::string_view url, std::string_view sha256,
                                                    const DownloadProgress& progress,
                                                    const DownloadLimits& limits) {
  if (sha256.empty()) return std::unexpected(std::string(kDigestNotSet));

  // A function-local static runs the global setup once, even with several threads calling; a
  // failure is kept and answered to later calls too.
  static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (init != CURLE_OK) return std::unexpected(std::string(curl_easy_strerror(init)));
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return std::unexpected(std::string("No se pudo preparar la descarga"));

  const std::string address(url);
  const std::string user_agent = std::string(build::product_name) + "/" + std::string(build::version);
  Transfer transfer{.progress = &progress, .max_bytes = limits.max_bytes, .body = {}, .total = 0, .reported = 0,
                    .too_large = false};
  char error_text[CURL_ERROR_SIZE] = {};
  CURL* e = easy.get();
  curl_easy_setopt(e, CURLOPT_URL, address.c_str());
  // Both lists are needed: this one covers the first address, the next one the targets of
  // redirects.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Makes statuses of 400 and above fail the transfer, so that an error page is not collected as
  // the file.
  curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
  // Keeps curl from using signals for timeouts, which would be unsuitable in a program with
  // several threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits.connect.count()));
  // No limit on the whole transfer, but one that stops moving is given up.
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stall.count()));
  // Stops early when the announced length is too large; on_body catches answers that announce
  // none.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
  curl_easy_setopt(e, CURLOPT_BUFFERSIZE, static_cast<long>(kReadBufferBytes));
  curl_easy_setopt(e, CURLOPT_NOPROXY, kNoProxy);
  curl_easy_setopt(e, CURLOPT_USERAGENT, user_agent.c_str());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);

  const CURLcode code = curl_easy_perform(e);
  // Comes before the general error check, because the abort from on_body also ends in a curl error
  // and would otherwise be reported as OFFLINE.
  if (transfer.too_large || code == CURLE_FILESIZE_EXCEEDED) return std::unexpected(std::string(kDownloadTooLarge));
  if (code != CURLE_OK)
    return std::unexpected("OFFLINE: " + std::string(error_text[0] ? error_text : curl_easy_strerror(code)));

  const std::string actual = sha256_hex(transfer.body);
  // The comparison is exact and to_hex writes lowercase, so an expected digest in capitals does
  // not match.
  if (actual.size() != 64 || actual != sha256) return std::unexpected(std::string(kDigestMismatch));
  return std::move(transfer.body);
}

}  // namespace brisel::speech
