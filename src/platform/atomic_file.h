#pragma once
// Whole-file writes that never leave a half-written file behind.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "ipc/result.h"

namespace brisel {

// Replaces `file` with `bytes`, mode 0600: a temporary file in the same folder is
// written, flushed to disk and renamed over `file`, then the folder is flushed.
// The folder must exist.
Result<void> write_file_atomic(const std::filesystem::path& file, std::string_view bytes);

// Flushes the entries of `folder` (names made, renamed or removed in it) to
// disk; answers 0, or the error number.
int sync_folder(const std::filesystem::path& folder);

}  // namespace brisel
