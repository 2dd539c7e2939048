/*
 * Builds small RIFF recordings in memory and checks what find_pcm makes of them: the sample rate
 * and the sample bytes, or an exact error text. The builders nest, with u32 inside chunk, chunk
 * inside fmt and wav around the lot. Both tests then run a table of cases through the same call.
 */
#include "speech/recognizer/wav.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace brisel::vosk {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string u32(std::uint32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (8 * i));
  return out;
}

// The size is given apart from the data so that a case can declare a wrong one. No pad byte is
// added after odd data; the caller appends it.
std::string chunk(std::string_view id, std::uint32_t size, std::string_view data) {
  return std::string(id) + u32(size) + std::string(data);
}

std::string fmt(std::uint32_t rate) {
  return chunk("fmt ", 16, std::string("\x01\x00\x01\x00", 4) + u32(rate) + u32(rate * 2) + std::string("\x02\x00\x10\x00", 4));
}

Bytes wav(const std::string& chunks) {
  std::string all = "RIFF" + u32(static_cast<std::uint32_t>(chunks.size() + 4)) + "WAVE" + chunks;
  return Bytes(all.begin(), all.end());
}

TEST(WavWalk, FindsTheRateAndTheSamples) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::uint32_t rate;
    std::size_t samples;
  };
  // A data chunk that declares more than is there yields what is there: 1000 declared with 6
  // present gives 6. Without a fmt chunk the rate falls back to 16000.
  const Case cases[] = {
      {"plain 16 kHz", wav(fmt(16000) + chunk("data", 4, "abcd")), 16000, 4},
      {"empty data", wav(fmt(16000) + chunk("data", 0, "")), 16000, 0},
      {"data cut short", wav(fmt(22050) + chunk("data", 1000, "abcdef")), 22050, 6},
      {"odd LIST first", wav(chunk("LIST", 3, "xyz") + std::string(1, '\0') + fmt(8000) + chunk("data", 2, "ab")), 8000, 2},
      {"no fmt", wav(chunk("junk", 4, "1234") + chunk("data", 20, std::string(20, 's'))), 16000, 20},
      {"latest fmt wins", wav(fmt(8000) + fmt(48000) + chunk("data", 2, "ab")), 48000, 2},
      {"absurd data size", wav(fmt(16000) + chunk("data", 0xffffffffu, std::string(30, 'z'))), 16000, 30},
  };
  for (const Case& c : cases) {
    auto pcm = find_pcm(c.bytes);
    ASSERT_TRUE(pcm) << c.what << ": " << pcm.error();
    EXPECT_EQ(pcm->sample_rate, c.rate) << c.what;
    EXPECT_EQ(pcm->data.size(), c.samples) << c.what;
  }
}

TEST(WavWalk, RefusesWhatIsNotARecording) {
  // substr(8) drops the chunk header and leaves the 16-byte body; 8 zeros make it 24. The result
  // has 44 bytes, as many as the shortest accepted recording, but no data chunk.
  std::string header_only = "RIFF" + u32(36) + "WAVE" + chunk("fmt ", 24, fmt(16000).substr(8) + std::string(8, '\0'));
  Bytes short_one = wav(fmt(16000) + chunk("data", 0, ""));
  // Leaves 43 bytes, one less than the accepted recording with empty data.
  short_one.pop_back();
  Bytes rifx = wav(fmt(16000) + chunk("data", 0, ""));
  rifx[3] = 'X';
  // The huge LIST sizes guard the walk's arithmetic: 0xffffffff plus its pad byte is 2^32, which
  // in 32 bits would wrap to 0 and send the walk back.
  const std::pair<const char*, Bytes> cases[] = {
      {"Voz: audio inválido", short_one},
      {"Voz: audio inválido", rifx},
      {"Voz: audio inválido", {}},
      {"Voz: audio sin datos", Bytes(header_only.begin(), header_only.end())},
      {"Voz: audio sin datos", wav(fmt(16000) + chunk("LIST", 0xfffffff0u, std::string(20, 'l')))},
      {"Voz: audio sin datos", wav(fmt(16000) + chunk("LIST", 0xffffffffu, std::string(20, 'l')))},
      {"Voz: audio sin datos", wav(fmt(16000) + chunk("LIST", 4, "1234") + "dat")},
      {"Voz: audio inválido (frecuencia de muestreo 0)", wav(fmt(0) + chunk("data", 2, "ab"))},
  };
  for (const auto& [error, bytes] : cases) {
    auto pcm = find_pcm(bytes);
    ASSERT_FALSE(pcm) << error;
    EXPECT_EQ(pcm.error(), error);
  }
}

}  // namespace
}  // namespace brisel::vosk
