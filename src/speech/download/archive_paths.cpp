/*
 * Splits archive entry names into components and creates their folders and files below an opened
 * destination. Destination keeps a descriptor of the base folder, and open_parent walks down from
 * it one component at a time, refusing links. make_folders, open_file and write_whole build on
 * that walk and then handle the last component themselves. Callers pass the components from
 * entry_components, which has already refused "..".
 */
#include "speech/download/archive_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace brisel::speech {

namespace {

std::string system_text(int error) { return std::strerror(error); }

bool is_separator(char c, PathStyle style) { return c == '/' || (style == PathStyle::Zip && c == '\\'); }

// Owns a descriptor and closes it on every way out of a scope; release gives it up, leaving -1 so
// that the destructor does nothing.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Opens (creating when missing) the folder `name` inside `parent`, never through a link.
Result<int> open_folder_in(int parent, const std::string& name) {
  // An existing entry is accepted here because the openat below decides: it fails when the entry
  // is a link or not a folder.
  if (::mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) return std::unexpected(system_text(errno));
  int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::unexpected(system_text(errno));
  return fd;
}

}  // namespace

std::optional<std::vector<std::string>> entry_components(std::string_view name, PathStyle style) {
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  if (name.empty() || is_separator(name.front(), style)) return std::nullopt;
  if (name.size() >= 2 && name[1] == ':') return std::nullopt;  // a drive prefix
  std::vector<std::string> parts;
  std::size_t start = 0;
  bool first = true;
  // The bound includes name.size(), so "a/" yields a last empty part, which is dropped. In both
  // styles "a/./b" gives a and b, while "./a" gives a for Zip and is refused for Tar.
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !is_separator(name[end], style)) ++end;
    std::string_view part = name.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (part == "." && first && style == PathStyle::Tar) return std::nullopt;
    if (!part.empty() && part != ".") parts.emplace_back(part);
    first = false;
    start = end + 1;
  }
  // The list can be empty, as for "." in Zip style; make_folders accepts that, but open_file and
  // write_whole need at least one component.
  return parts;
}

Result<Destination> Destination::open(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return std::unexpected(ec.message());
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(system_text(errno));
  return Destination(fd);
}

Destination::~Destination() {
  if (fd_ >= 0) ::close(fd_);
}

Result<int> Destination::open_parent(std::span<const std::string> parts) const {
  // Works on a duplicate, so the walk can close each folder it leaves without closing fd_, and the
  // caller owns the result even when there is nothing to walk.
  int current = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (current < 0) return std::unexpected(system_text(errno));
  // Stops before the last component: for a, b, f it opens a, then b, and returns the descriptor of
  // b.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    // Closes the folder being left, whether or not the next one opens.
    Fd here(current);
    auto next = open_folder_in(here.get(), parts[i]);
    if (!next) return std::unexpected(next.error());
    current = *next;
  }
  return current;
}

Result<void> Destination::make_folders(std::span<const std::string> parts) const {
  if (parts.empty()) return {};
  auto parent = open_parent(parts);
  if (!parent) return std::unexpected(parent.error());
  Fd dir(*parent);
  auto last = open_folder_in(dir.get(), parts.back());
  if (!last) return std::unexpected(last.error());
  ::close(*last);
  return {};
}

Result<int> Destination::open_file(std::span<const std::string> parts) const {
  auto parent = open_parent(parts);
  if (!parent) return std::unexpected(parent.error());
  Fd dir(*parent);
  int fd = ::openat(dir.get(), parts.back().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return std::unexpected(system_text(errno));
  return fd;
}

Result<void> Destination::write_whole(std::span<const std::string> parts,
                                      std::span<const std::uint8_t> bytes) const {
  auto parent = open_parent(parts);
  if (!parent) return std::unexpected(parent.error());
  Fd dir(*parent);
  // The temporary file sits in the same folder as its target, so the rename stays within one
  // directory and replaces the name in one step.
  const std::string temp = "." + parts.back() + ".parcial";
  ::unlinkat(dir.get(), temp.c_str(), 0);
  // O_EXCL demands a new file, so anything that takes the name after the unlink makes this fail
  // instead of being written to.
  Fd file(::openat(dir.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (file.get() < 0) return std::unexpected(system_text(errno));
  auto written = write_all(file.get(), bytes);
  // close can report a late write error, so it is checked before the rename. release comes first,
  // or the destructor would close the same number again.
  if (written && ::close(file.release()) != 0) written = std::unexpected(system_text(errno));
  // renameat replaces a link in the file's place, never what the link points at.
  if (written && ::renameat(dir.get(), temp.c_str(), dir.get(), parts.back().c_str()) != 0)
    written = std::unexpected(system_text(errno));
  // A failed write, close or rename leaves the old target as it was, and only the temporary file
  // is removed.
  if (!written) ::unlinkat(dir.get(), temp.c_str(), 0);
  return written;
}

Result<void> write_all(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(system_text(errno));
    }
    // write may take only part of the bytes, so the loop goes on with the rest: 10 bytes with 4
    // written leave 6.
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return {};
}

}  // namespace brisel::speech
