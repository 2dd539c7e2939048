#pragma once
// Unpacking a downloaded archive from memory into a folder. Flatten mode writes
// every wanted file straight into the folder under its own name; strip mode
// recreates the tree without its first component. Nothing is removed, no
// link is created or followed, and permissions, owners and times are not kept.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ipc/result.h"
#include "speech/download/archive_paths.h"

namespace brisel::speech {

enum class UnpackMode { Flatten, Strip };

// Zip: stored or deflated entries, CRC-checked; links and refused names are skipped.
// Both fail with kUnpackTooLarge once more than `max_bytes` would be written.
Result<void> unzip_into(std::span<const std::uint8_t> archive, const std::filesystem::path& dir,
                        UnpackMode mode, std::uint64_t max_bytes = kMaxUnpackedBytes);

// bzip2-compressed tar: regular files only. `wanted`, when given, keeps only
// those file names in flatten mode.
Result<void> unpack_tar_bz2(std::span<const std::uint8_t> archive,
                            const std::filesystem::path& dir, UnpackMode mode,
                            const std::optional<std::vector<std::string>>& wanted = {},
                            std::uint64_t max_bytes = kMaxUnpackedBytes);

}  // namespace brisel::speech
