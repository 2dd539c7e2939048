/*
 * Walks the chunks of a RIFF/WAVE buffer to find its samples without copying them: the returned
 * span points into the caller's buffer, which must outlive it.
 */
#include "speech/recognizer/wav.h"

#include <algorithm>
#include <string_view>

namespace brisel::vosk {

namespace {

// Gives the same value whatever the host's byte order; the caller must ensure that at + 3 is
// inside the buffer.
std::uint32_t read_u32(std::span<const std::uint8_t> b, std::uint64_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

bool tag_at(std::span<const std::uint8_t> b, std::uint64_t at, std::string_view tag) {
  return std::equal(tag.begin(), tag.end(), b.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char t, std::uint8_t c) { return static_cast<std::uint8_t>(t) == c; });
}

}  // namespace

Result<Pcm> find_pcm(std::span<const std::uint8_t> wav) {
  if (wav.size() < 44 || !tag_at(wav, 0, "RIFF") || !tag_at(wav, 8, "WAVE"))
    return std::unexpected(std::string("Voz: audio inválido"));
  const std::uint64_t size = wav.size();
  std::uint32_t rate = 16000;
  std::uint64_t at = 12;
  for (;;) {
    const std::uint64_t chunk_size = read_u32(wav, at + 4);
    const std::uint64_t data_at = at + 8;
    // The rate sits 12 to 15 bytes from the chunk's start, so 16 bytes must be left to read it.
    if (tag_at(wav, at, "fmt ") && size - at >= 16) {
      rate = read_u32(wav, data_at + 4);
    } else if (tag_at(wav, at, "data")) {
      if (rate == 0) return std::unexpected(std::string("Voz: audio inválido (frecuencia de muestreo 0)"));
      // A stated size larger than what is left is cut to the bytes present.
      const std::uint64_t present = std::min(chunk_size, size - data_at);
      return Pcm{rate, wav.subspan(static_cast<std::size_t>(data_at), static_cast<std::size_t>(present))};
    }
    // Chunks are padded to an even length: a 5-byte chunk at 12 puts the next one at 12 + 8 + 5 +
    // 1 = 26.
    at = data_at + chunk_size + (chunk_size & 1);
    if (at > size || size - at < 8) return std::unexpected(std::string("Voz: audio sin datos"));
  }
}

}  // namespace brisel::vosk
