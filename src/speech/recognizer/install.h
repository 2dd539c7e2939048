#pragma once
// Installing the recogniser: its library and the Spanish model, downloaded,
// verified and unpacked below voz.
#include <expected>
#include <string>

#include "ipc/result.h"
#include "platform/host.h"
#include "speech/download/download.h"
#include "speech/download/install_claim.h"
#include "speech/download/sources.h"

namespace brisel::vosk {

// Emits "vosk-progress" with the stages "lib", "model" and "unzip". Nothing is
// written until both downloads are verified; each folder is unpacked aside and
// swapped in whole. A second install while one runs (a claim in `claims`) is refused.
Result<void> install_vosk(Host& host, speech::InstallClaims& claims, const speech::SpeechSources& sources,
                          const speech::DownloadLimits& limits = {});

}  // namespace brisel::vosk
