#pragma once
// Installing a voice: the engine first when it is missing, then the voice's
// package, each downloaded, verified and unpacked below voces.
#include <expected>
#include <string>
#include <string_view>

#include "ipc/result.h"
#include "platform/host.h"
#include "speech/download/download.h"
#include "speech/download/install_claim.h"
#include "speech/download/sources.h"

namespace brisel::voices {

// `id` must be a known voice. Emits "voices-progress" with the stages
// "engine" (only when the engine is fetched), "voice" and "unpack". Installs
// claim the engine and the voice in `claims`.
Result<void> install_voice(Host& host, speech::InstallClaims& claims, std::string_view id,
                           const speech::SpeechSources& sources, const speech::DownloadLimits& limits = {});

}  // namespace brisel::voices
