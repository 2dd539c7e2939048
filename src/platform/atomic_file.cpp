/*
 * Saves a file by filling a temporary neighbour and renaming it into place, so a reader sees
 * either the old content or the new. The data must be synced before the rename, and the folder
 * after it. Each failure before the rename removes the temporary file and leaves the old one
 * untouched.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brisel {

namespace {

std::unexpected<std::string> failure(const std::filesystem::path& file, std::string_view step, int error) {
  return std::unexpected("No se pudo guardar " + file.filename().string() + " (" + std::string(step) +
                         "): " + std::strerror(error));
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take only part of the bytes, so the loop continues with the rest; an interrupted
    // call is repeated.
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

Result<void> write_file_atomic(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  // Kept in the target's folder because rename cannot cross file systems. mkostemp replaces the
  // X's in place, so `temp` then holds the real name.
  std::string temp = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // created 0600
  if (fd < 0) return failure(file, "archivo temporal", errno);

  auto abandon = [&](std::string_view step) {
    // Saved first, since close and unlink may overwrite errno.
    int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return failure(file, step, error);
  };
  if (::fchmod(fd, 0600) != 0) return abandon("permisos");
  if (!write_all(fd, bytes)) return abandon("escritura");
  if (::fsync(fd) != 0) return abandon("sincronización");
  // Does not go through abandon, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return failure(file, "cierre", error);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return failure(file, "renombrado", error);
  }
  // The rename is durable only once the folder itself reaches the disk.
  if (int error = sync_folder(folder)) return failure(file, "sincronización de la carpeta", error);
  return {};
}

int sync_folder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

}  // namespace brisel
