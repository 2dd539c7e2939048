/*
 * Checks build_wav byte by byte: small helpers rebuild little-endian values from its output, so
 * header fields and samples compare with plain numbers.
 */
#include "speech/voices/wav_out.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace brisel::voices {
namespace {

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::uint32_t v = 0;
  // Starts at the highest byte because the lowest is stored first: 22 56 00 00 in hex gives
  // 0x5622, or 22050.
  for (int i = 3; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

std::int16_t sample_at(const std::vector<std::uint8_t>& b, std::size_t i) {
  return static_cast<std::int16_t>(b[44 + 2 * i] | (b[45 + 2 * i] << 8));
}

// 1000 samples make 2000 data bytes; the RIFF size leaves out its first 8 bytes, 2044 - 8 = 2036.
TEST(VoiceWav, HeaderDescribesSixteenBitMono) {
  std::vector<float> samples(1000, 0.0f);
  auto wav = build_wav(samples, 22050);
  ASSERT_EQ(wav.size(), 2044u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(u32_at(wav, 4), 2036u);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u32_at(wav, 16), 16u);
  EXPECT_EQ(u32_at(wav, 20), 0x00010001u);  // PCM, one channel
  EXPECT_EQ(u32_at(wav, 24), 22050u);
  EXPECT_EQ(u32_at(wav, 28), 44100u);
  EXPECT_EQ(u32_at(wav, 32), 0x00100002u);  // 2 bytes a frame, 16 bits
  EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
  EXPECT_EQ(u32_at(wav, 40), 2000u);
}

// The scale is 32767 on both sides, so -1.0 gives -32767. 0.5 gives 16383.5, cut toward zero. NaN
// becomes silence.
TEST(VoiceWav, SamplesAreLimitedScaledAndTruncated) {
  const float samples[] = {1.5f, -1.0f, -7.0f, 0.5f, -0.5f, std::nanf(""), 0.0f};
  auto wav = build_wav(samples, 16000);
  const std::int16_t expected[] = {32767, -32767, -32767, 16383, -16383, 0, 0};
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(sample_at(wav, i), expected[i]) << i;
}

// The floor applies to the header's rate; without samples the header stands alone.
TEST(VoiceWav, RatesBelowTheFloorAreWrittenAs8000) {
  for (std::int32_t rate : {-5, 0, 8000}) EXPECT_EQ(u32_at(build_wav({}, rate), 24), 8000u) << rate;
  EXPECT_EQ(u32_at(build_wav({}, 8001), 24), 8001u);
  EXPECT_EQ(build_wav({}, 22050).size(), 44u);
}

}  // namespace
}  // namespace brisel::voices
