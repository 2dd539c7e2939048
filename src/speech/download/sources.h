#pragma once
// Where each speech component is downloaded from and the digest it must have.
// The program uses the build's table; tests pass their own.
#include <array>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "ipc/result.h"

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

// The build's table.
SpeechSources built_in_sources();

// The table in the JSON file `path` ({"vosk_library": {"url", "sha256"},
// "vosk_model", "voice_engine", "voice_url_prefix", "voice_sha256": [six
// digests]}), which a program started for automated tests uses in place of the build's.
Result<SpeechSources> read_test_sources(const std::filesystem::path& path);

}  // namespace brisel::speech
