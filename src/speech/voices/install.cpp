/*
 * Installs a voice by fetching its package, unpacking it into a staging folder and putting that
 * folder in place only once it holds a complete voice. The id and the digests are checked first,
 * then the claim on the voice is taken, and only then is the engine seen to, since every voice
 * shares it. Any step that fails returns its error at once, and the steps after it do not run.
 */
#include "speech/voices/install.h"

#include "speech/download/install_claim.h"
#include "speech/download/progress.h"
#include "speech/download/staging.h"
#include "speech/download/unpack.h"
#include "speech/folders.h"
#include "speech/voices/known_voices.h"

namespace brisel::voices {

namespace {

using ProgressOf = std::function<speech::DownloadProgress(std::string_view)>;

// Fetches the engine unless another install put it in place while this one waited.
Result<void> install_engine(speech::InstallClaims& claims, const speech::SpeechSources& sources,
                            const ProgressOf& progress_of, const speech::DownloadLimits& limits) {
  auto claim = claims.wait_for("engine");
  if (speech::engine_installed()) return {};
  if (sources.voice_engine.sha256.empty()) return std::unexpected(std::string(speech::kDigestNotSet));
  auto engine = speech::download_verified(sources.voice_engine.url, sources.voice_engine.sha256,
                                          progress_of("engine"), limits);
  if (!engine) return std::unexpected(engine.error());
  auto staged = speech::StagedFolder::beside(speech::engine_dir());
  if (!staged) return std::unexpected(staged.error());
  // Only these two libraries are asked for, and they are the ones the check after the unpacking is
  // there to confirm.
  const std::vector<std::string> wanted{std::string(speech::kOnnxRuntimeLibrary),
                                        std::string(speech::kSherpaLibrary)};
  if (auto ok = speech::unpack_tar_bz2(*engine, staged->path(), speech::UnpackMode::Flatten, wanted); !ok)
    return std::unexpected(ok.error());
  if (auto ok = staged->put_in_place(); !ok) return std::unexpected(ok.error());
  // A package without both libraries must not pass for an engine.
  if (!speech::engine_installed())
    return std::unexpected(std::string("La instalación del motor de voz quedó incompleta."));
  return {};
}

}  // namespace

Result<void> install_voice(Host& host, speech::InstallClaims& claims, std::string_view id,
                           const speech::SpeechSources& sources, const speech::DownloadLimits& limits) {
  auto index = voice_index(id);
  if (!index) return std::unexpected(std::string("Voz desconocida"));
  // The digests are matched to the voices by position, so the rows of voice_sha256 must keep the
  // order of KNOWN_VOICES.
  const std::string& voice_sha256 = sources.voice_sha256[*index];
  // A build without the digests refuses before anything is fetched.
  if (voice_sha256.empty() || (!speech::engine_installed() && sources.voice_engine.sha256.empty()))
    return std::unexpected(std::string(speech::kDigestNotSet));
  // A second install of the same voice is refused at once, while installs of different voices may
  // overlap and wait for each other only over the engine.
  auto claim = claims.try_take("voice:" + std::string(id));
  if (!claim) return std::unexpected(std::string(speech::kInstallRunning));
  // The callbacks hold `host` by reference and `id` and `stage` as views, so they must not outlive
  // this call.
  ProgressOf progress_of = [&host, id](std::string_view stage) -> speech::DownloadProgress {
    return [&host, id, stage](std::uint64_t done, std::uint64_t total) {
      speech::emit_voices_progress(host, id, stage, done, total);
    };
  };

  if (auto engine = install_engine(claims, sources, progress_of, limits); !engine) return engine;

  // For "es_MX-ald-medium" the address ends in "es_MX-ald-medium.tar.bz2"; only ids from the known
  // list get this far.
  const std::string url = sources.voice_url_prefix + std::string(id) + ".tar.bz2";
  auto voice = speech::download_verified(url, voice_sha256, progress_of("voice"), limits);
  if (!voice) return std::unexpected(voice.error());
  speech::emit_voices_progress(host, id, "unpack", 0, 0);
  auto staged = speech::StagedFolder::beside(speech::voice_dir(id));
  if (!staged) return std::unexpected(staged.error());
  if (auto ok = speech::unpack_tar_bz2(*voice, staged->path(), speech::UnpackMode::Strip); !ok)
    return std::unexpected(ok.error());
  // An incomplete package leaves the voice as it was.
  if (!speech::voice_complete(staged->path(), id))
    return std::unexpected(std::string("La instalación de la voz quedó incompleta."));
  if (auto ok = staged->put_in_place(); !ok) return std::unexpected(ok.error());
  if (!speech::voice_installed(id)) return std::unexpected(std::string("La instalación de la voz quedó incompleta."));
  return {};
}

}  // namespace brisel::voices
