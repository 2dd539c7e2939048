#pragma once
// Per-user folders of the program.
#include <expected>
#include <filesystem>
#include <string>

namespace brisel {

// $XDG_DATA_HOME (else ~/.local/share) / application id. Created with mode 0700 when
// missing; a folder that cannot be created is reported by the first write into it.
std::filesystem::path app_data_dir();

// $XDG_CONFIG_HOME, else ~/.config. Not created.
std::filesystem::path config_home();

// Creates `dir` and its missing parents with mode 0700 and makes `dir` itself 0700.
std::expected<void, std::string> ensure_private_dir(const std::filesystem::path& dir);

}  // namespace brisel
