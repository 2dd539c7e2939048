/*
 * Gathers the build's constants into one shared table of download addresses and digests.
 */
#include "speech/sources.h"

#include <speech/download_sources.h>

namespace brisel::speech {

const SpeechSources& built_in_sources() {
  // Built once, on the first call, even when threads race for it, and kept until the program ends,
  // so callers may hold the reference. The voice digests carry no id, so their order here must
  // follow the known voices.
  static const SpeechSources sources{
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
  return sources;
}

}  // namespace brisel::speech
