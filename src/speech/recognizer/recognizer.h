#pragma once
// The offline recogniser: its library and Spanish model, loaded once per
// process into VOSK_STATE, and recognitions over WAV recordings.
#include <cstdint>
#include <expected>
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

// Loads the library and the model unless they are held already. Fails with
// "VOSK_MISSING" when they are not installed.
Result<void> load_vosk();

// The free pass and, with a grammar (JSON text of allowed phrases), the
// grammar pass, both while holding VOSK_STATE.
Result<Recognition> recognize_wav(std::span<const std::uint8_t> wav,
                                  const std::optional<std::string>& grammar);

// The "text" of a final-result JSON text, or "" for anything else.
std::string result_text(std::string_view json);

}  // namespace brisel::vosk
