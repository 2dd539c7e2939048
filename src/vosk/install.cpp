/*
 * Fetches the Vosk library and its model, then unpacks both. Neither archive is unpacked until
 * both have been downloaded and checked, so a failed download leaves an existing installation as
 * it was; a failure after that can leave it partial.
 */
#include "vosk/install.h"

#include "speech/folders.h"
#include "speech/progress.h"
#include "speech/unpack.h"

namespace brisel::vosk {

Result<void> install_vosk(Host& host, const speech::SpeechSources& sources,
                          const speech::DownloadLimits& limits) {
  // A build without the digests refuses before anything is fetched.
  if (sources.vosk_library.sha256.empty() || sources.vosk_model.sha256.empty())
    return std::unexpected(std::string(speech::kDigestNotSet));
  // Binds a stage name, so one callback shape serves both downloads.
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
  std::error_code ignored;
  // Only the model folder is cleared here; the library goes into its folder as that stands.
  std::filesystem::remove_all(speech::vosk_model_dir(), ignored);
  if (auto ok = speech::unzip_into(*library, speech::vosk_lib_dir(), speech::UnpackMode::Flatten); !ok)
    return std::unexpected(ok.error());
  if (auto ok = speech::unzip_into(*model, speech::vosk_model_dir(), speech::UnpackMode::Strip); !ok)
    return std::unexpected(ok.error());
  // Two successful unpacks do not prove that the expected files were in them.
  if (!speech::vosk_installed()) return std::unexpected(std::string("La instalación quedó incompleta."));
  return {};
}

}  // namespace brisel::vosk
