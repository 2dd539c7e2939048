#pragma once
// The system voice: espeak-ng, started with an argument vector and the text on
// its standard input.
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/result.h"
#include "platform/run_program.h"

namespace brisel {

// The Spanish locales looked for, in order of preference.
inline constexpr std::string_view kSpanishLocales[] = {"es_AR", "es_MX", "es_419", "es_US", "es_ES"};

// The espeak-ng voice for the first preferred locale that the voice list
// (`espeak-ng --voices` output) names, as its language or among its other
// languages; voices that need the separate MBROLA synthesiser are skipped.
std::optional<std::string> choose_system_voice(std::string_view voice_list);

// What `speak_with_system_voice` starts: espeak-ng reading the text from its
// standard input, so no text is ever read as an option. A non-empty `device`
// (an `AudioOutput` id) routes the sound to that PulseAudio sink.
ProgramStart system_voice_start(const std::string& text, const std::optional<std::string>& voice,
                                const std::optional<std::string>& device);

// Lists the voices (nothing cached), chooses one and starts speaking without
// waiting. Only a failure to start the speaking program is reported.
Result<void> speak_with_system_voice(const std::string& text,
                                     const std::optional<std::string>& device);

}  // namespace brisel
