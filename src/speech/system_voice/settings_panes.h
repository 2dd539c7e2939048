#pragma once
// The desktop's own settings panels for the microphone and sound.
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/result.h"

namespace brisel {

// The command that opens the panel for `target` ("mic", "speech", "sound",
// "recording", "speech-lang"): the first of the panels this desktop may have
// whose program is installed. A target that is not one of these fails with
// "Pantalla desconocida"; one that this computer has no panel for, with a
// Spanish sentence saying so.
Result<std::vector<std::string>> settings_pane_command(std::string_view target);

// Opens the panel without waiting for it.
Result<void> open_settings_pane(std::string_view target);

}  // namespace brisel
