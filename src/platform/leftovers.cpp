/*
 * Deletes the entries of one folder whose names begin with a prefix; a folder that cannot be
 * opened counts as empty.
 */
#include "platform/leftovers.h"

#include <system_error>

namespace brisel {

void remove_entries_named(const std::filesystem::path& dir, std::string_view prefix) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.path().filename().string().starts_with(prefix)) continue;
    // Keeps a failed removal from ending the loop.
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

}  // namespace brisel
