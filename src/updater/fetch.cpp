/*
 * Downloads an address into one string in memory, once allowed_url accepts it. While the transfer
 * runs, two callbacks append the data and pass progress on to the caller; afterwards the outcome
 * becomes the body or a message.
 */
#include "updater/fetch.h"

#include "net/download.h"
#include "updater/manifest.h"

namespace brisel::updater {

Result<std::string> fetch(std::string_view url, std::chrono::milliseconds timeout, std::uint64_t max_bytes,
                          const FetchProgress& progress) {
  if (!allowed_url(url)) return std::unexpected("La dirección no es segura (se necesita https): " + std::string(url));
  std::string body;
  net::DownloadOptions options{
      .redirect_protocols = "https",
      .timeout = timeout,
      .connect_timeout = std::chrono::seconds(10),
      .stall = {},
      .max_bytes = max_bytes,
      .read_buffer_bytes = 0,
      .user_agent = "Brisel",
      .fail_on_status = false,
      .on_start =
          [&](std::uint64_t announced) {
            // An announced length of 0 reaches the caller as no length at all.
            if (progress.started) progress.started(announced > 0 ? std::optional(announced) : std::nullopt);
          },
      .on_data =
          [&](const char* data, std::size_t n) {
            body.append(data, n);
            if (progress.chunk) progress.chunk(n);
          },
  };
  auto status = net::download(url, options);
  // Tested before the general failure, which would also match it.
  if (!status && status.error().too_large) return std::unexpected("La descarga es demasiado grande");
  if (!status) return std::unexpected("No se pudo descargar: " + status.error().text);
  // The status is judged here because fail_on_status is off; the body received with a 404 is
  // dropped.
  if (*status >= 400) return std::unexpected("HTTP " + std::to_string(*status));
  return body;
}

}  // namespace brisel::updater
