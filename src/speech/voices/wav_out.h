#pragma once
// The WAV file a synthesis answers: a 44-byte header and 16-bit mono PCM.
#include <cstdint>
#include <span>
#include <vector>

namespace brisel::voices {

// `sample_rate` below 8,001 is written as 8,000. Each sample is limited to
// -1..1, scaled by 32,767 and truncated toward zero; not-a-number becomes 0.
std::vector<std::uint8_t> build_wav(std::span<const float> samples, std::int32_t sample_rate);

}  // namespace brisel::voices
