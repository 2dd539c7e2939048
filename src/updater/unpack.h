#pragma once
// Unpacking an update package (.tar.gz) into a folder it never leaves.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "ipc/result.h"

namespace brisel::updater {

// Writes the package's folders and regular files under `dest` (which must
// exist). Absolute names, "..", links and special files are refused; the
// owner's execute bit is kept. On failure `dest` may hold part of the package.
Result<void> unpack_package(std::string_view bytes, const std::filesystem::path& dest);

}  // namespace brisel::updater
