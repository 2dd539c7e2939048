#include "speech/recognizer/install.h"

#include "speech/download/install_claim.h"
#include "speech/download/progress.h"
#include "speech/download/staging.h"
#include "speech/download/unpack.h"
#include "speech/folders.h"

namespace brisel::vosk {

Result<void> install_vosk(Host& host, speech::InstallClaims& claims, const speech::SpeechSources& sources,
                          const speech::DownloadLimits& limits) {
  // A build without the digests refuses before anything is fetched.
  if (sources.vosk_library.sha256.empty() || sources.vosk_model.sha256.empty())
    return std::unexpected(std::string(speech::kDigestNotSet));
  auto claim = claims.try_take("vosk");
  if (!claim) return std::unexpected(std::string(speech::kInstallRunning));
  auto progress_of = [&host](std::string_view stage) {
    return [&host, stage](std::uint64_t done, std::uint64_t total) {
      speech::emit_vosk_progress(host, stage, done, total);
    };
  };
  auto library =
      speech::download_verified(sources.vosk_library.url, sources.vosk_library.sha256, progress_of("lib"), limits);
  if (!library) return std::unexpected(library.error());
  auto model =
      speech::download_verified(sources.vosk_model.url, sources.vosk_model.sha256, progress_of("model"), limits);
  if (!model) return std::unexpected(model.error());

  speech::emit_vosk_progress(host, "unzip", 0, 0);
  // Both folders are unpacked aside first and put in place only when both are
  // complete, so a cut-off install never passes for an installed one.
  auto lib = speech::StagedFolder::beside(speech::vosk_lib_dir());
  if (!lib) return std::unexpected(lib.error());
  auto model_dir = speech::StagedFolder::beside(speech::vosk_model_dir());
  if (!model_dir) return std::unexpected(model_dir.error());
  if (auto ok = speech::unzip_into(*library, lib->path(), speech::UnpackMode::Flatten); !ok)
    return std::unexpected(ok.error());
  if (auto ok = speech::unzip_into(*model, model_dir->path(), speech::UnpackMode::Strip); !ok)
    return std::unexpected(ok.error());
  if (!speech::is_file(lib->path() / speech::kVoskLibrary) || !speech::vosk_model_complete(model_dir->path()))
    return std::unexpected(std::string("La instalación quedó incompleta."));
  // Cut off between the two, the new library stands beside the previous model: still whole.
  if (auto ok = lib->put_in_place(); !ok) return std::unexpected(ok.error());
  if (auto ok = model_dir->put_in_place(); !ok) return std::unexpected(ok.error());
  if (!speech::vosk_installed()) return std::unexpected(std::string("La instalación quedó incompleta."));
  return {};
}

}  // namespace brisel::vosk
