#pragma once
// The program's log: one line on standard error per thing worth telling,
// each with the same prefix so a terminal or the journal shows whose it is.
#include <string_view>

namespace brisel {

// Writes "[brisel] " + text + "\n" in one write, so lines from several
// threads never mix.
void log_line(std::string_view text);

}  // namespace brisel
