#pragma once
// Where each speech component is downloaded from and the digest it must have.
// The program uses the build's table; tests pass their own.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace brisel::speech {

struct DownloadSource {
  std::string url;
  std::string sha256;  // empty when the build did not set it
};

inline constexpr std::size_t kVoiceCount = 6;

struct SpeechSources {
  DownloadSource vosk_library;
  DownloadSource vosk_model;
  DownloadSource voice_engine;
  std::string voice_url_prefix;  // + id + ".tar.bz2"
  std::array<std::string, kVoiceCount> voice_sha256;  // in the order of the known voices
};

const SpeechSources& built_in_sources();

}  // namespace brisel::speech
