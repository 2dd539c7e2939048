#pragma once
// The installed tree of the program and its replacement by a new version.
//   <prefix>/lib/brisel/          the tree: the program "brisel" and the marker
//   <prefix>/lib/brisel/.brisel-install
//   <prefix>/lib/.brisel.previous/   the tree an install replaced, while the new one is on trial
//   <prefix>/bin/brisel -> ../lib/brisel/brisel
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/result.h"
#include "updater/trial.h"

namespace brisel::updater {

inline constexpr std::string_view kInstallMarker = ".brisel-install";
inline constexpr std::string_view kProgramName = "brisel";

// The tree that holds `executable`, when it is an install this program may
// update: made by `make install` (it holds the marker) and in a folder the
// user can write. Otherwise a Spanish sentence for the user.
Result<std::filesystem::path> updatable_tree(const std::filesystem::path& executable);

// An install in place: the new program, and the lock of its trial (see
// trial.h), held until the new program has started or been given up.
struct Installed {
  std::filesystem::path program;
  TrialWatch watch;
};

// Unpacks the (already verified) package beside `tree` and swaps the two
// folders in one step; the old tree is kept as `previous_tree` while the new
// one is on trial. Nothing of `tree` changes when any step before the swap
// fails.
Result<Installed> install_package(const std::filesystem::path& tree, std::string_view package);

// <prefix>/lib/.brisel.previous: the tree an install replaced.
std::filesystem::path previous_tree(const std::filesystem::path& tree);
// Removes the folders that installs cut off while unpacking left beside `tree`.
void remove_leftovers(const std::filesystem::path& tree);
// The program in `tree` has started: its trial ends and the previous tree is no
// longer needed. Nothing is done for a program an install or a roll-back has
// since moved out of `tree` (see runs_from).
void confirm_started(const std::filesystem::path& tree, const std::filesystem::path& executable,
                     const std::filesystem::path& running = kThisProgram);
// The new program did not start: the previous tree takes its place again.
Result<void> roll_back(const std::filesystem::path& tree);

// Starts `program` with `args` as a new process (no shell); answers its
// process id, which the caller reaps (waitpid) if it watches it. A held
// `watch` is handed down: the new program shares the lock.
Result<int> relaunch(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const TrialWatch* watch = nullptr);

}  // namespace brisel::updater
