#pragma once
// The one download routine of the speech installs: the whole archive into
// memory, accepted only when its SHA-256 digest is the one the program carries.
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/result.h"

namespace brisel::speech {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::string_view kDigestMismatch =
    "La descarga no coincide con la esperada (se descartó por seguridad).";
inline constexpr std::string_view kDigestNotSet =
    "Esta versión de Brisel no trae la huella SHA-256 de esta descarga, así que no se descarga. "
    "Quien armó el programa tiene que configurarla.";
inline constexpr std::string_view kDownloadTooLarge =
    "La descarga es más grande que cualquiera de las esperadas (se descartó por seguridad).";

// Bounds of one download. The largest package offered is a voice of about
// 116 MB; anything much larger is not one of ours.
struct DownloadLimits {
  std::uint64_t max_bytes = 256ull << 20;
  // A transfer that moves no byte for this long is given up.
  std::chrono::seconds stall{60};
  std::chrono::seconds connect{20};
};

// Called every time more than 512 KiB arrived since the last call, with the
// bytes received so far and the announced length (0 when none was announced).
using DownloadProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

inline constexpr std::uint64_t kProgressStep = 512 * 1024;
inline constexpr std::size_t kReadBufferBytes = 256 * 1024;

// Fetches `url` into memory and checks it against `sha256` (64 lowercase
// hexadecimal characters). Writes nothing to disk. Failures: kDigestNotSet for
// an empty digest (before any request), "OFFLINE: " + the client's text for a
// failed request or read, kDownloadTooLarge, kDigestMismatch.
Result<Bytes> download_verified(std::string_view url, std::string_view sha256, const DownloadProgress& progress,
                                const DownloadLimits& limits = {});

// Two lowercase hexadecimal digits per byte, high half first.
std::string to_hex(std::span<const std::uint8_t> bytes);

// The SHA-256 of `bytes` as to_hex text.
std::string sha256_hex(std::span<const std::uint8_t> bytes);

}  // namespace brisel::speech
