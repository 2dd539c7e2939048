/*
 * Builds the table of download addresses and digests, either from constants of the build or from a
 * JSON file. Both routes fill the same structure, whose digests download_verified later compares
 * with what arrived. Voice digests are matched by position alone.
 */
#include "speech/download/sources.h"

#include <speech/download/download_sources.h>

#include <fstream>
#include <sstream>

#include "ipc/json.h"

namespace brisel::speech {

namespace {

// Throws when a key is missing or is not a string; read_test_sources turns that into its error
// text.
DownloadSource source_of(const Json& value) {
  return {value.at("url").get<std::string>(), value.at("sha256").get<std::string>()};
}

}  // namespace

Result<SpeechSources> read_test_sources(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  // A file that cannot be opened leaves the text empty, and parse_json decides what that means.
  text << in.rdbuf();
  auto parsed = parse_json(text.str());
  if (!parsed) return std::unexpected("speech sources " + path.string() + ": " + parsed.error());
  // The at and get calls throw on a missing key or a wrong type, so all field reading stays inside
  // this block.
  try {
    SpeechSources sources{.vosk_library = source_of(parsed->at("vosk_library")),
                          .vosk_model = source_of(parsed->at("vosk_model")),
                          .voice_engine = source_of(parsed->at("voice_engine")),
                          .voice_url_prefix = parsed->at("voice_url_prefix").get<std::string>(),
                          .voice_sha256 = {}};
    const Json& digests = parsed->at("voice_sha256");
    // Fewer than six digests makes at(i) throw and fails the whole table; entries after the sixth
    // are ignored.
    for (std::size_t i = 0; i < kVoiceCount; ++i) sources.voice_sha256[i] = digests.at(i).get<std::string>();
    return sources;
  } catch (const std::exception& e) {
    return std::unexpected("speech sources " + path.string() + ": " + e.what());
  }
}

// The digests carry no voice id in the table, so reordering them here without reordering the known
// voices would pair a voice with another's digest.
SpeechSources built_in_sources() {
  return {
      .vosk_library = {std::string(build::vosk_library_url), std::string(build::vosk_library_sha256)},
      .vosk_model = {std::string(build::vosk_model_url), std::string(build::vosk_model_sha256)},
      .voice_engine = {std::string(build::voice_engine_url), std::string(build::voice_engine_sha256)},
      .voice_url_prefix = std::string(build::voices_url_prefix),
      .voice_sha256 = {std::string(build::voice_sha256_es_AR_daniela_high),
                       std::string(build::voice_sha256_es_MX_claude_high),
                       std::string(build::voice_sha256_es_MX_ald_medium),
                       std::string(build::voice_sha256_es_ES_davefx_medium),
                       std::string(build::voice_sha256_es_ES_sharvard_medium),
                       std::string(build::voice_sha256_es_ES_carlfm_x_low)},
  };
}

}  // namespace brisel::speech
