/*
 * Builds a whole WAV file in memory, with the header fields at fixed offsets and the samples after
 * them. Three samples give 6 data bytes, a RIFF size of 42 and a file of 50 bytes.
 */
#include "speech/voices/wav_out.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace brisel::voices {

namespace {

void put_tag(std::uint8_t* at, std::string_view tag) { std::copy(tag.begin(), tag.end(), at); }

// Low byte first, as WAV requires whatever the machine's own order: 0x1234 is stored as 34 12.
void put_u16(std::uint8_t* at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}

void put_u32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::int16_t to_pcm16(float x) {
  // Clamping lets not-a-number through, and converting that to an integer is undefined, so it is
  // caught first.
  if (std::isnan(x)) return 0;
  return static_cast<std::int16_t>(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
}

}  // namespace

std::vector<std::uint8_t> build_wav(std::span<const float> samples, std::int32_t sample_rate) {
  const std::uint32_t rate = sample_rate < 8001 ? 8000u : static_cast<std::uint32_t>(sample_rate);
  const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> wav(44 + samples.size() * 2);
  std::uint8_t* p = wav.data();
  put_tag(p, "RIFF");
  // The RIFF size leaves out the 8 bytes of the tag and of the size itself, hence 36 and not 44.
  put_u32(p + 4, 36 + data_size);
  put_tag(p + 8, "WAVEfmt ");
  put_u32(p + 16, 16);
  put_u16(p + 20, 1);
  put_u16(p + 22, 1);
  put_u32(p + 24, rate);
  put_u32(p + 28, rate * 2);
  put_u16(p + 32, 2);
  put_u16(p + 34, 16);
  put_tag(p + 36, "data");
  put_u32(p + 40, data_size);
  for (std::size_t i = 0; i < samples.size(); ++i)
    put_u16(p + 44 + 2 * i, static_cast<std::uint16_t>(to_pcm16(samples[i])));
  return wav;
}

}  // namespace brisel::voices
