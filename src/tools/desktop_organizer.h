#pragma once
// The desktop organiser: loose files on the desktop go into a folder named after
// their kind, and the last tidy-up can be taken back.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/result.h"
#include "tools/organizer_types.h"

namespace brisel {

struct OrganizePlan {
  std::string desktop;
  std::vector<Move> moves;
};

// Written with its keys in the order desktop, moves.
void to_json(OrderedJson& out, const OrganizePlan& plan);

// The category folder for a lower-case extension ("" for none): "Otros" when unknown.
std::string_view category_for(std::string_view extension);

// XDG_DESKTOP_DIR from $XDG_CONFIG_HOME/user-dirs.dirs, else $HOME/Desktop.
Result<std::filesystem::path> desktop_dir();

// The undo log in the program's data folder.
std::filesystem::path undo_log_path();

// The moves that would tidy `desktop`; writes nothing.
Result<OrganizePlan> organize_preview(const std::filesystem::path& desktop);

// Carries out the moves that still hold on disk, never replacing anything, and
// records them in `log`. Answers how many files moved.
Result<int> organize_apply(const std::filesystem::path& desktop, const std::vector<Move>& moves,
                           const std::filesystem::path& log);

// Moves the files recorded in `log` back, removes the folders left empty and the log.
Result<int> organize_undo(const std::filesystem::path& desktop, const std::filesystem::path& log);

}  // namespace brisel
