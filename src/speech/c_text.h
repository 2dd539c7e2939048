#pragma once
// Texts and paths handed to the engines' C functions.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace brisel::speech {

// The bytes followed by a NUL, or "nul byte found in provided data at position: N"
// for the first NUL inside them. A std::string keeps its own terminator.
std::expected<std::string, std::string> to_cstring(std::string_view bytes);
std::expected<std::string, std::string> path_to_cstring(const std::filesystem::path& path);

}  // namespace brisel::speech
