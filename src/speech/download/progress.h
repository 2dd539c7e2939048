#pragma once
// Progress events of the speech installs; a failure to send one is ignored.
#include <cstdint>
#include <string_view>

#include "platform/host.h"

namespace brisel::speech {

void emit_vosk_progress(Host& host, std::string_view stage, std::uint64_t done, std::uint64_t total);
void emit_voices_progress(Host& host, std::string_view id, std::string_view stage, std::uint64_t done,
                          std::uint64_t total);

}  // namespace brisel::speech
