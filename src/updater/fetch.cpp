#include "updater/fetch.h"

#include <curl/curl.h>

#include <memory>

#include "updater/manifest.h"
#include "ipc/result.h"

namespace brisel::updater {

namespace {

struct Transfer {
  CURL* curl = nullptr;
  std::string body;
  std::uint64_t max_bytes = 0;
  bool too_large = false;
  bool started = false;
  const FetchProgress* progress = nullptr;
};

size_t on_data(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (!t->started) {
    t->started = true;
    curl_off_t length = -1;
    curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (t->progress->started) t->progress->started(length >= 0 ? std::optional<std::uint64_t>(length) : std::nullopt);
  }
  if (t->body.size() + n > t->max_bytes) {
    t->too_large = true;
    return 0;
  }
  t->body.append(data, n);
  if (t->progress->chunk) t->progress->chunk(n);
  return n;
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

}  // namespace

Result<std::string> fetch(std::string_view url, std::chrono::milliseconds timeout,
                                              std::uint64_t max_bytes, const FetchProgress& progress) {
  if (!allowed_url(url)) return std::unexpected("La dirección no es segura (se necesita https): " + std::string(url));
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return std::unexpected("No se pudo iniciar la descarga");
  Transfer t{.curl = curl.get(), .body = {}, .max_bytes = max_bytes, .too_large = false, .started = false,
             .progress = &progress};
  const std::string address(url);
  char error[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, address.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, 10'000L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_data);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Brisel");
  CURLcode code = curl_easy_perform(c);
  if (t.too_large) return std::unexpected("La descarga es demasiado grande");
  if (code != CURLE_OK) return std::unexpected(std::string("No se pudo descargar: ") + (*error ? error : curl_easy_strerror(code)));
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 400) return std::unexpected("HTTP " + std::to_string(status));
  return std::move(t.body);
}

}  // namespace brisel::updater
