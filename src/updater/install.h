#pragma once
// The installed tree of the program and its replacement by a new version.
//   <prefix>/lib/brisel/          the tree: the program "brisel" and the marker
//   <prefix>/lib/brisel/.brisel-install
//   <prefix>/bin/brisel -> ../lib/brisel/brisel
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/result.h"

namespace brisel::updater {

inline constexpr std::string_view kInstallMarker = ".brisel-install";
inline constexpr std::string_view kProgramName = "brisel";

// The tree that holds `executable`, when it is an install this program may
// update: made by `make install` (it holds the marker) and in a folder the
// user can write. Otherwise a Spanish sentence for the user.
Result<std::filesystem::path> updatable_tree(const std::filesystem::path& executable);

// Unpacks the (already verified) package beside `tree` and swaps the two
// folders in one step; the old tree is then removed. Nothing of `tree` changes
// when any step before the swap fails. Answers the new program's path.
Result<std::filesystem::path> install_package(const std::filesystem::path& tree,
                                              std::string_view package);

// Starts `program` with `args` as a new process (no shell).
Result<void> relaunch(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace brisel::updater
