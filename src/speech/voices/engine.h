#pragma once
// The voice engine (ONNX Runtime and the text-to-speech library, VOICE_ENGINE)
// and the one loaded voice (VOICE_STATE). VOICE_ENGINE is always locked before
// VOICE_STATE; a synthesis holds both for the whole generation.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/result.h"

namespace brisel::voices {

// Loads the engine when needed, then the voice `id` unless it is the loaded
// one. An id that is not a known voice is "VOICE_MISSING" without touching the disk.
Result<void> load_voice(std::string_view id);

// A WAV file of `text` spoken by `id`; speed is limited to 0.6..1.6 (1.0 when
// absent), the speaker is 0 when absent.
Result<std::vector<std::uint8_t>> synthesize_wav(std::string_view id, std::string_view text,
                                                 std::optional<std::int32_t> speaker,
                                                 std::optional<float> speed);

// Unloads the voice when it is loaded and removes its folder. A voice that is
// not installed fails with the system's text.
Result<void> remove_voice(std::string_view id);

}  // namespace brisel::voices
