#pragma once
// The voice engine (ONNX Runtime and the text-to-speech library, VOICE_ENGINE)
// and the one loaded voice (VOICE_STATE). VOICE_ENGINE is always locked before
// VOICE_STATE; a synthesis holds both for the whole generation.
#include <cstdint>
#include <expected>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/result.h"

namespace brisel::voices {

// VOICE_ENGINE: the two libraries, empty until the first load, then never
// emptied (the libraries are never unloaded).
struct EngineSlot {
  std::mutex mutex;
  void* onnx = nullptr;
  void* sherpa = nullptr;
};

// VOICE_STATE: the one loaded voice.
struct VoiceSlot {
  std::mutex mutex;
  std::string id;
  void* tts = nullptr;
  // Handed to the library with the handle; kept as long as it lives.
  std::string model_path, tokens_path, data_path;
};

// The id of the loaded voice, readable while a synthesis holds the slots: a
// removal of any other voice need not wait for that synthesis to end.
struct LoadedId {
  std::mutex mutex;
  std::string id;
};

// What the voice functions below work on.
struct VoiceSlots {
  EngineSlot engine;  // VOICE_ENGINE
  VoiceSlot voice;    // VOICE_STATE
  LoadedId loaded;
};

// Loads the engine when needed, then the voice `id` unless it is the loaded
// one. An id that is not a known voice is "VOICE_MISSING" without touching the disk.
Result<void> load_voice(VoiceSlots& slots, std::string_view id);

// A WAV file of `text` spoken by `id`; speed is limited to 0.6..1.6 (1.0 when
// absent), the speaker is 0 when absent.
Result<std::vector<std::uint8_t>> synthesize_wav(VoiceSlots& slots, std::string_view id, std::string_view text,
                                                 std::optional<std::int32_t> speaker,
                                                 std::optional<float> speed);

// Unloads the voice when it is loaded and removes its folder. A voice that is
// not installed fails with the system's text.
Result<void> remove_voice(VoiceSlots& slots, std::string_view id);

}  // namespace brisel::voices
