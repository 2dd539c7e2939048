#pragma once
// Finding the PCM samples and their rate in a RIFF/WAVE recording.
#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "ipc/result.h"

namespace brisel::vosk {

struct Pcm {
  std::uint32_t sample_rate = 16000;
  std::span<const std::uint8_t> data;  // 16-bit little-endian mono, inside the given buffer
};

// Walks the chunks from offset 12; only the rate is read from "fmt ". Fails with
// "Voz: audio inválido" (no RIFF/WAVE header, or a rate of 0) or "Voz: audio sin
// datos" (no "data" chunk within the buffer). Sizes are added in 64 bits, so no
// stated size can wrap the walk around.
Result<Pcm> find_pcm(std::span<const std::uint8_t> wav);

}  // namespace brisel::vosk
