#pragma once
// Folders a cut-off install leaves beside what it installs are recognised by a
// name prefix, and the next install removes them.
#include <filesystem>
#include <string_view>

namespace brisel {

// Removes, with everything inside, each entry of `dir` whose name begins with
// `prefix`; failures are ignored (the next attempt tries again).
void remove_entries_named(const std::filesystem::path& dir, std::string_view prefix);

}  // namespace brisel
