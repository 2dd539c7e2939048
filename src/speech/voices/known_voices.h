#pragma once
// The voices that can be installed, in the order they are listed.
#include <array>
#include <optional>
#include <string_view>

#include "speech/download/sources.h"

namespace brisel::voices {

inline constexpr std::array<std::string_view, speech::kVoiceCount> KNOWN_VOICES = {
    "es_AR-daniela-high",  "es_MX-claude-high",     "es_MX-ald-medium",
    "es_ES-davefx-medium", "es_ES-sharvard-medium", "es_ES-carlfm-x_low",
};

// The row of `id` (compared byte for byte), if it is a known voice.
inline std::optional<std::size_t> voice_index(std::string_view id) {
  for (std::size_t i = 0; i < KNOWN_VOICES.size(); ++i)
    if (KNOWN_VOICES[i] == id) return i;
  return std::nullopt;
}

}  // namespace brisel::voices
