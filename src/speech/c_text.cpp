/*
 * Copies text for C functions and refuses an inner NUL, where C would stop reading: a NUL after
 * "ab" is reported at position 2.
 */
#include "speech/c_text.h"

namespace brisel::speech {

Result<std::string> to_cstring(std::string_view bytes) {
  if (std::size_t at = bytes.find('\0'); at != std::string_view::npos)
    return std::unexpected("nul byte found in provided data at position: " + std::to_string(at));
  return std::string(bytes);
}

Result<std::string> path_to_cstring(const std::filesystem::path& path) {
  return to_cstring(path.native());
}

}  // namespace brisel::speech
