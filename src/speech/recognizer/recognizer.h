#pragma once
// The offline recogniser: its library and Spanish model, loaded once into
// VOSK_STATE, and recognitions over WAV recordings.
#include <cstdint>
#include <expected>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ipc/result.h"

namespace brisel::vosk {

struct Recognition {
  std::string free;    // words recognised without a grammar
  std::string orders;  // words recognised with the grammar; empty without one or when that pass failed
};

// VOSK_STATE: the loaded library and model, empty until the first load, then
// never emptied (the library is never unloaded).
struct VoskState {
  std::mutex mutex;
  void* library = nullptr;
  void* model = nullptr;
};

// Loads the library and the model into `state` unless they are held already.
// Fails with "VOSK_MISSING" when they are not installed.
Result<void> load_vosk(VoskState& state);

// The free pass and, with a grammar (JSON text of allowed phrases), the
// grammar pass, both while holding VOSK_STATE.
Result<Recognition> recognize_wav(VoskState& state, std::span<const std::uint8_t> wav,
                                  const std::optional<std::string>& grammar);

// The "text" of a final-result JSON text, or "" for anything else.
std::string result_text(std::string_view json);

}  // namespace brisel::vosk
