#pragma once
// Per-user folders of the program.
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ipc/result.h"

namespace brisel {

// $XDG_DATA_HOME (else ~/.local/share) / application id. Created with mode 0700 when
// missing; a folder that cannot be created is reported by the first write into it.
std::filesystem::path app_data_dir();

// $XDG_CONFIG_HOME, else ~/.config. Not created.
std::filesystem::path config_home();

// A folder of the user-dirs file ($XDG_CONFIG_HOME/user-dirs.dirs), `key` being
// "DESKTOP", "DOWNLOAD", ...; nothing when it is not set, not absolute, or is
// the home folder itself (the user keeps no such folder).
std::optional<std::filesystem::path> xdg_user_dir(std::string_view key);

// The download folder: the user-dirs one, else ~/Downloads. Not created.
std::filesystem::path download_dir();

// The running program's file, else "brisel".
std::string executable_path();

// Creates `dir` and its missing parents with mode 0700 and makes `dir` itself 0700.
Result<void> ensure_private_dir(const std::filesystem::path& dir);

}  // namespace brisel
