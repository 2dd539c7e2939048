#include "speech/download/staging.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/leftovers.h"

namespace brisel::speech {

namespace fs = std::filesystem;

namespace {

// ".modelo.nuevo-" for voz/modelo: hidden, and never a name the target takes.
std::string staging_prefix(const fs::path& target) { return "." + target.filename().string() + ".nuevo-"; }

}  // namespace

Result<StagedFolder> StagedFolder::beside(const fs::path& target) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) return std::unexpected(ec.message());
  remove_entries_named(target.parent_path(), staging_prefix(target));
  std::string pattern = (target.parent_path() / (staging_prefix(target) + "XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) return std::unexpected(std::string(std::strerror(errno)));
  return StagedFolder(target, fs::path(pattern));
}

StagedFolder::StagedFolder(StagedFolder&& other) noexcept
    : target_(std::move(other.target_)), path_(std::exchange(other.path_, {})) {}

StagedFolder::~StagedFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

Result<void> StagedFolder::put_in_place() {
  if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) != 0) {
    if (errno != ENOENT) return std::unexpected(std::string(std::strerror(errno)));
    // No target yet: a plain move, which refuses to land on one that appeared since.
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) != 0)
      return std::unexpected(std::string(std::strerror(errno)));
    path_.clear();
    return {};
  }
  // path_ now names the previous content; the destructor removes it.
  return {};
}

}  // namespace brisel::speech
