/*
 * Reads a gzipped tar held in memory one entry at a time through libarchive and writes it below a
 * destination folder. Each header is checked before the entry's data is touched: the name is
 * rebuilt from its parts, links and special files are turned away, and the declared size joins a
 * running total. A folder is created on the spot; a file gets its parent folders first, then its
 * blocks. The first failure stops the loop, and what was already written stays.
 */
#include "updater/unpack.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace brisel::updater {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxEntries = 10'000;
// 1 GiB, held against the sizes the headers declare, so the entry that passes it is refused before
// any of its data is written.
constexpr la_int64_t kMaxTotal = 1LL << 30;

struct ArchiveDeleter {
  void operator()(archive* a) const { archive_read_free(a); }
};

// The entry's name as a relative path inside the package, or nothing.
Result<fs::path> inside_name(const char* raw) {
  if (!raw || !*raw) return std::unexpected("El paquete tiene una entrada sin nombre");
  fs::path name(raw);
  if (name.is_absolute()) return std::unexpected("El paquete tiene una ruta absoluta: " + std::string(raw));
  fs::path out;
  // "./a//b/" becomes a/b. "a/../b" is refused although it would end up inside.
  for (const auto& part : name) {
    if (part == "..") return std::unexpected("El paquete intenta salir de su carpeta: " + std::string(raw));
    if (part == "." || part.empty()) continue;
    out /= part;
  }
  if (out.empty()) return std::unexpected("El paquete tiene una entrada sin nombre");
  return out;
}

Result<void> write_entry(archive* a, const fs::path& file, bool executable) {
  // O_EXCL makes a second entry of the same name fail instead of overwriting the first.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, executable ? 0755 : 0644);
  if (fd < 0) return std::unexpected("No se pudo escribir " + file.string() + ": " + std::strerror(errno));
  const void* block = nullptr;
  size_t size = 0;
  la_int64_t offset = 0;
  Result<void> result;
  for (;;) {
    int r = archive_read_data_block(a, &block, &size, &offset);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK) {
      result = std::unexpected(std::string("El paquete está dañado: ") + archive_error_string(a));
      break;
    }
    const char* p = static_cast<const char*>(block);
    // Blocks carry their own offset, since a sparse file skips its holes; seeking over one leaves
    // zeros.
    if (::lseek(fd, offset, SEEK_SET) < 0) {
      result = std::unexpected(std::strerror(errno));
      break;
    }
    while (size > 0) {
      ssize_t n = ::write(fd, p, size);
      if (n < 0 && errno == EINTR) continue;
      // A short write goes round again from the new p; bytes left in size after the loop mean a
      // real failure.
      if (n <= 0) break;
      p += n;
      size -= static_cast<size_t>(n);
    }
    if (size > 0) {
      result = std::unexpected("No se pudo escribir " + file.string() + ": " + std::strerror(errno));
      break;
    }
  }
  // The file is flushed even after a failure, but an earlier error is the one reported.
  if (::fsync(fd) != 0 && result) result = std::unexpected(std::strerror(errno));
  ::close(fd);
  return result;
}

}  // namespace

Result<void> unpack_package(std::string_view bytes, const fs::path& dest) {
  std::unique_ptr<archive, ArchiveDeleter> a(archive_read_new());
  archive_read_support_filter_gzip(a.get());
  archive_read_support_format_tar(a.get());
  if (archive_read_open_memory(a.get(), bytes.data(), bytes.size()) != ARCHIVE_OK)
    return std::unexpected(std::string("El paquete no se puede abrir: ") + archive_error_string(a.get()));
  archive_entry* entry = nullptr;
  std::size_t count = 0;
  la_int64_t total = 0;
  for (;;) {
    int r = archive_read_next_header(a.get(), &entry);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK) return std::unexpected(std::string("El paquete está dañado: ") + archive_error_string(a.get()));
    if (++count > kMaxEntries) return std::unexpected("El paquete tiene demasiadas entradas");
    auto name = inside_name(archive_entry_pathname(entry));
    if (!name) return std::unexpected(name.error());
    const fs::path target = dest / *name;
    const mode_t type = archive_entry_filetype(entry);
    std::error_code ec;
    if (type == AE_IFDIR) {
      fs::create_directories(target, ec);
      if (ec) return std::unexpected("No se pudo crear " + target.string() + ": " + ec.message());
      continue;
    }
    // A hard link can carry a regular file's type, so it needs its own test.
    if (type != AE_IFREG || archive_entry_hardlink(entry))
      return std::unexpected("El paquete tiene un vínculo o un archivo especial: " + name->string());
    total += archive_entry_size(entry);
    if (total > kMaxTotal) return std::unexpected("El paquete es demasiado grande");
    fs::create_directories(target.parent_path(), ec);
    if (ec) return std::unexpected("No se pudo crear " + target.parent_path().string() + ": " + ec.message());
    if (auto w = write_entry(a.get(), target, (archive_entry_perm(entry) & 0100) != 0); !w) return w;
  }
  return {};
}

}  // namespace brisel::updater
