#pragma once
// Where an archive entry may land below the destination folder, and writing
// it there without ever following a link out of that folder.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ipc/result.h"

namespace brisel::speech {

// The most bytes one archive may unpack to; the largest component unpacks to
// a few hundred megabytes, so more than this is a hostile archive.
inline constexpr std::uint64_t kMaxUnpackedBytes = 2ull << 30;
inline constexpr std::string_view kUnpackTooLarge =
    "El archivo descargado se descomprime en mucho más de lo esperado (se descartó por seguridad).";

enum class PathStyle {
  Zip,  // "\" separates too; "." components are dropped
  Tar,  // "/" only; a path that begins with "." is refused, inner "." dropped
};

// The components of an entry's name, or nothing when the entry must not be
// written: a NUL inside, a name that begins at the root or with a drive
// prefix, or any ".." component.
std::optional<std::vector<std::string>> entry_components(std::string_view name, PathStyle style);

// A destination folder opened once; every path below it is reached folder by
// folder without following links, so an entry can never land outside it.
class Destination {
 public:
  // Creates the folder and its missing parents (0777 before the umask).
  static Result<Destination> open(const std::filesystem::path& dir);
  Destination(Destination&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Destination& operator=(Destination&&) = delete;
  ~Destination();

  // Creates the folders `parts` names below the destination.
  Result<void> make_folders(std::span<const std::string> parts) const;
  // Opens parts' file for writing, created or cut to length 0 (0666 before the
  // umask); the caller closes the descriptor. A link in its place is refused.
  Result<int> open_file(std::span<const std::string> parts) const;
  // Writes the whole file under a temporary name and then puts it in place, so
  // the file appears complete or not at all.
  Result<void> write_whole(std::span<const std::string> parts,
                           std::span<const std::uint8_t> bytes) const;

 private:
  explicit Destination(int fd) : fd_(fd) {}
  // The folder holding parts' last component, created as needed; the caller closes it.
  Result<int> open_parent(std::span<const std::string> parts) const;
  int fd_ = -1;
};

// Writes all of `bytes` to `fd`, repeating interrupted writes.
Result<void> write_all(int fd, std::span<const std::uint8_t> bytes);

}  // namespace brisel::speech
