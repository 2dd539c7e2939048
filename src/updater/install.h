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
// folders in one step; the old tree is kept as `previous_tree` until the new
// program has started. Nothing of `tree` changes when any step before the swap
// fails. Answers the new program's path.
Result<std::filesystem::path> install_package(const std::filesystem::path& tree,
                                              std::string_view package);

// <prefix>/lib/.brisel.previous: the tree an install replaced.
std::filesystem::path previous_tree(const std::filesystem::path& tree);
// Removes the folders that installs cut off while unpacking left beside `tree`.
void remove_leftovers(const std::filesystem::path& tree);
// The program in `tree` has started: the previous tree is no longer needed.
void confirm_started(const std::filesystem::path& tree);
// The new program did not start: the previous tree takes its place again.
Result<void> roll_back(const std::filesystem::path& tree);

// Starts `program` with `args` as a new process (no shell); answers its
// process id, which the caller reaps (waitpid) if it watches it.
Result<int> relaunch(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace brisel::updater
