#pragma once
// Files the user keeps: a copy saved into the download folder, and a file the
// user picked to read.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ipc/result.h"

namespace brisel {

// A name that stays inside its folder: no path separators or control
// characters, no leading dots, at most 200 bytes; "brisel" when nothing is left.
std::string safe_file_name(std::string_view name);

// Writes `bytes` as a new file in `folder` (created when missing) under the
// safe form of `name`; an existing file is never replaced: "name (2).ext",
// "name (3).ext", ... are tried instead. The file is its owner's alone (0600).
// Answers the path written.
Result<std::filesystem::path> save_new_file(const std::filesystem::path& folder,
                                            std::string_view name, std::string_view bytes);

struct PickedFile {
  std::string name;
  std::uint64_t size = 0;
  std::optional<std::string> text;  // absent when the file is larger than asked
};

// Reads a regular file of at most `max_bytes`; a larger one is reported by its
// size and not read.
Result<PickedFile> read_picked_file(const std::filesystem::path& file, std::uint64_t max_bytes);

}  // namespace brisel
