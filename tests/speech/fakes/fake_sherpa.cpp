// A stand-in for the text-to-speech library: the same C functions, recording
// what they are given. FAKE_TTS_CREATE_NULL makes creation fail; FAKE_TTS_RATE
// and FAKE_TTS_COUNT shape the generated audio (22,050 Hz and 1,000 samples by
// default; the first samples are 1.5, -1.0 and not-a-number, the rest 0.5).
// With FAKE_TTS_WAIT_FOR naming a file, generating goes on only once that file
// exists (10 s at most), so a test can hold a synthesis in progress.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "fake_engine_log.h"

namespace {

struct Tts {
  int serial;
};

struct Audio {
  const float* samples;
  std::int32_t n;
  std::int32_t sample_rate;
};

int env_int(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : fallback;
}

std::string text_at(const void* config, std::size_t offset) {
  const char* p = nullptr;
  std::memcpy(&p, static_cast<const std::uint8_t*>(config) + offset, sizeof p);
  return p ? p : "(null)";
}

int serial = 0;

}  // namespace

extern "C" {

void* SherpaOnnxCreateOfflineTts(const void* config) {
  std::int32_t threads = 0;
  std::memcpy(&threads, static_cast<const std::uint8_t*>(config) + 56, sizeof threads);
  // Every other byte the program does not set must be zero.
  bool zero = true;
  const auto* bytes = static_cast<const std::uint8_t*>(config);
  for (std::size_t i = 0; i < 16384; ++i) {
    const bool set = i < 8 || (i >= 16 && i < 32) || (i >= 56 && i < 60);
    if (!set && bytes[i] != 0) zero = false;
  }
  fake_log("create model=" + text_at(config, 0) + " tokens=" + text_at(config, 16) + " data=" + text_at(config, 24) +
           " threads=" + std::to_string(threads) + (zero ? "" : " dirty"));
  if (fake_flag("FAKE_TTS_CREATE_NULL")) return nullptr;
  return new Tts{++serial};
}

void SherpaOnnxDestroyOfflineTts(void* tts) {
  fake_log("destroy " + std::to_string(static_cast<Tts*>(tts)->serial));
  delete static_cast<Tts*>(tts);
}

const void* SherpaOnnxOfflineTtsGenerate(void* tts, const char* text, std::int32_t speaker, float speed) {
  char speed_text[32];
  std::snprintf(speed_text, sizeof speed_text, "%.2f", speed);
  fake_log("generate " + std::to_string(static_cast<Tts*>(tts)->serial) + " text=" + text +
           " speaker=" + std::to_string(speaker) + " speed=" + speed_text);
  if (const char* gate = std::getenv("FAKE_TTS_WAIT_FOR")) {
    for (int i = 0; i < 2000 && !std::filesystem::exists(gate); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const int count = env_int("FAKE_TTS_COUNT", 1000);
  auto* samples = new float[count > 0 ? count : 1];
  for (int i = 0; i < count; ++i) samples[i] = 0.5f;
  if (count > 0) samples[0] = 1.5f;
  if (count > 1) samples[1] = -1.0f;
  if (count > 2) samples[2] = std::nanf("");
  return new Audio{samples, count, env_int("FAKE_TTS_RATE", 22050)};
}

void SherpaOnnxDestroyOfflineTtsGeneratedAudio(const void* audio) {
  fake_log("destroy_audio");
  const auto* a = static_cast<const Audio*>(audio);
  delete[] a->samples;
  delete a;
}

}  // extern "C"
