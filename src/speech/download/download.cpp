/*
 * Fetches an archive into memory and hands it over only when its SHA-256 text equals the expected
 * one. The client's callbacks fill one local buffer and report progress from it; the digest is
 * taken after the transfer ends, so progress calls say nothing about acceptance. Failures come
 * back as texts.
 */
#include "speech/download/download.h"

#include <build_settings.h>
#include <glib.h>

#include <algorithm>
#include <memory>

#include "net/download.h"

namespace brisel::speech {

std::string to_hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    // The high half indexes first: 0xaf gives 10 and then 15, so "af".
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0f]);
  }
  return out;
}

std::string sha256_hex(std::span<const std::uint8_t> bytes) {
  std::unique_ptr<GChecksum, decltype(&g_checksum_free)> sum(g_checksum_new(G_CHECKSUM_SHA256), g_checksum_free);
  // GLib takes lengths as gssize: feed very large buffers in pieces.
  constexpr std::size_t kPiece = 1u << 30;
  // An empty input skips the loop and yields the digest of no data; 2.5 GiB goes in as pieces of
  // 1, 1 and 0.5 GiB.
  for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
    const std::size_t n = std::min(kPiece, bytes.size() - at);
    g_checksum_update(sum.get(), bytes.data() + at, static_cast<gssize>(n));
  }
  std::uint8_t digest[32];
  gsize length = sizeof digest;
  g_checksum_get_digest(sum.get(), digest, &length);
  return to_hex(std::span(digest, length));
}

Result<Bytes> download_verified(std::string_view url, std::string_view sha256, const DownloadProgress& progress,
                                const DownloadLimits& limits) {
  if (sha256.empty()) return std::unexpected(std::string(kDigestNotSet));

  Bytes body;
  std::uint64_t total = 0, reported = 0;
  net::DownloadOptions options{
      .redirect_protocols = "http,https",
      .timeout = {},
      .connect_timeout = limits.connect,
      .stall = limits.stall,
      .max_bytes = limits.max_bytes,
      .read_buffer_bytes = kReadBufferBytes,
      .user_agent = std::string(build::product_name) + "/" + std::string(build::version),
      .fail_on_status = true,
      .on_start =
          [&](std::uint64_t announced) {
            total = announced;
            // The limit caps the reservation: an announced 1 GiB under a 256 MiB limit reserves
            // 256 MiB.
            body.reserve(std::min(total, limits.max_bytes));
          },
      .on_data =
          [&](const char* data, std::size_t n) {
            body.insert(body.end(), data, data + n);
            // Strictly more than the step: with 256 KiB chunks, reports come at 768 KiB and 1536
            // KiB. A last stretch of 512 KiB or less goes unreported.
            if (body.size() - reported > kProgressStep) {
              if (progress) progress(body.size(), total);
              reported = body.size();
            }
          },
  };
  auto got = net::download(url, options);
  // Tested before the general failure, which would otherwise label an oversized archive as
  // OFFLINE.
  if (!got && got.error().too_large) return std::unexpected(std::string(kDownloadTooLarge));
  if (!got) return std::unexpected("OFFLINE: " + got.error().text);

  const std::string actual = sha256_hex(body);
  // The comparison is exact text, so an uppercase digest does not match.
  if (actual.size() != 64 || actual != sha256) return std::unexpected(std::string(kDigestMismatch));
  return body;
}

}  // namespace brisel::speech
