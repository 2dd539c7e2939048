#pragma once
// Texts and paths handed to the engines' C functions.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "ipc/result.h"

namespace brisel::speech {

// The bytes followed by a NUL, or "nul byte found in provided data at position: N"
// for the first NUL inside them. A std::string keeps its own terminator.
Result<std::string> to_cstring(std::string_view bytes);
Result<std::string> path_to_cstring(const std::filesystem::path& path);

}  // namespace brisel::speech
