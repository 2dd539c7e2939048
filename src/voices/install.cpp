/*
 * Fetches one voice and, when the engine is missing, the engine's libraries first. Both downloads
 * are checked against their digests and report to the host by stage. The engine is unpacked before
 * the voice is fetched, so it stays in place if the voice then fails. An old copy of the voice is
 * removed only once the new bytes are at hand.
 */
#include "voices/install.h"

#include "speech/folders.h"
#include "speech/progress.h"
#include "speech/unpack.h"
#include "voices/known_voices.h"

namespace brisel::voices {

Result<void> install_voice(Host& host, std::string_view id, const speech::SpeechSources& sources,
                           const speech::DownloadLimits& limits) {
  auto index = voice_index(id);
  if (!index) return std::unexpected(std::string("Voz desconocida"));
  // Asked once, so the digest test and the download below agree.
  const bool need_engine = !speech::engine_installed();
  const std::string& voice_sha256 = sources.voice_sha256[*index];
  // A build without the digests refuses before anything is fetched.
  if (voice_sha256.empty() || (need_engine && sources.voice_engine.sha256.empty()))
    return std::unexpected(std::string(speech::kDigestNotSet));
  // The inner callback keeps views of id and stage, so it must not outlive this call.
  auto progress_of = [&host, id](std::string_view stage) {
    return [&host, id, stage](std::uint64_t done, std::uint64_t total) {
      speech::emit_voices_progress(host, id, stage, done, total);
    };
  };

  if (need_engine) {
    auto engine = speech::download_verified(sources.voice_engine.url, sources.voice_engine.sha256,
                                            progress_of("engine"), limits);
    if (!engine) return std::unexpected(engine.error());
    const std::vector<std::string> wanted{std::string(speech::kOnnxRuntimeLibrary),
                                          std::string(speech::kSherpaLibrary)};
    if (auto ok = speech::unpack_tar_bz2(*engine, speech::engine_dir(), speech::UnpackMode::Flatten, wanted); !ok)
      return std::unexpected(ok.error());
  }

  const std::string url = sources.voice_url_prefix + std::string(id) + ".tar.bz2";
  auto voice = speech::download_verified(url, voice_sha256, progress_of("voice"), limits);
  if (!voice) return std::unexpected(voice.error());
  speech::emit_voices_progress(host, id, "unpack", 0, 0);
  const std::filesystem::path dir = speech::voice_dir(id);
  // A failed removal is passed over here; the check after unpacking decides whether the voice is
  // complete.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  if (auto ok = speech::unpack_tar_bz2(*voice, dir, speech::UnpackMode::Strip); !ok) return std::unexpected(ok.error());
  if (!speech::voice_installed(id)) return std::unexpected(std::string("La instalación de la voz quedó incompleta."));
  return {};
}

}  // namespace brisel::voices
