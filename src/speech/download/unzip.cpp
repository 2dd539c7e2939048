/*
 * Unpacks a zip held in memory through libzip, walking the entries by index. Each entry is checked
 * for encryption and compression method, reduced to its output components, then made as a folder
 * or streamed in small pieces to an open file. Files share one byte budget. An error can leave a
 * partly written file, so the caller has to discard the folder on failure, as install_vosk does
 * through StagedFolder.
 */
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <memory>

#include "ipc/result.h"
#include "speech/download/archive_paths.h"
#include "speech/download/unpack.h"

namespace brisel::speech {

namespace {

constexpr std::size_t kPiece = 8 * 1024;

// Gives libzip's own wording for a code chosen here, when no failed libzip call has left an error
// to read.
std::string error_text(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

struct ArchiveCloser {
  // Discarding closes the archive without trying to write changes back.
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct EntryCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

bool is_link(zip_t* zip, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0) return false;
  // Unix archivers keep the file mode in the upper 16 bits. Attributes 0xA1FF0000 shift to 0xA1FF,
  // octal 120777, whose type bits 120000 mean a symbolic link.
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Copies one entry's data into `fd`; libzip checks the CRC as the data ends.
Result<std::uint64_t> copy_entry(zip_t* zip, zip_uint64_t index, int fd,
                                 std::uint64_t budget) {
  std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(zip, index, 0));
  if (!entry) return std::unexpected(std::string(zip_error_strerror(zip_get_error(zip))));
  std::uint8_t piece[kPiece];
  std::uint64_t copied = 0;
  for (;;) {
    zip_int64_t n = zip_fread(entry.get(), piece, sizeof piece);
    // A CRC mismatch shows up here, after the earlier pieces were already written to the file.
    if (n < 0) return std::unexpected(std::string(zip_error_strerror(zip_file_get_error(entry.get()))));
    if (n == 0) return copied;
    copied += static_cast<std::uint64_t>(n);
    // Tested before the write, so the bytes written stay within the budget even when this piece
    // crosses it.
    if (copied > budget) return std::unexpected(std::string(kUnpackTooLarge));
    if (auto w = write_all(fd, std::span(piece, static_cast<std::size_t>(n))); !w) return std::unexpected(w.error());
  }
}

}  // namespace

Result<void> unzip_into(std::span<const std::uint8_t> archive, const std::filesystem::path& dir,
                        UnpackMode mode, std::uint64_t max_bytes) {
  zip_error_t error;
  zip_error_init(&error);
  // The zero keeps ownership of the buffer with the caller; it must stay alive until the archive
  // is closed.
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  if (!source) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return std::unexpected(text);
  }
  std::unique_ptr<zip_t, ArchiveCloser> zip(zip_open_from_source(source, ZIP_RDONLY, &error));
  if (!zip) {
    // Opening takes over the source only on success, so a failed open leaves it to be freed here.
    zip_source_free(source);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return std::unexpected(text);
  }
  zip_error_fini(&error);

  auto destination = Destination::open(dir);
  if (!destination) return std::unexpected(destination.error());

  std::uint64_t budget = max_bytes;
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip.get(), index, 0, &stat) != 0)
      return std::unexpected(std::string(zip_error_strerror(zip_get_error(zip.get()))));
    // The valid bits say which fields libzip filled in. These two checks precede the name filters,
    // so even an entry that would be skipped can fail the whole archive.
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
      return std::unexpected(error_text(ZIP_ER_NOPASSWD));
    if ((stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)
      return std::unexpected(error_text(ZIP_ER_COMPNOTSUPP));

    const std::string_view name = stat.name ? stat.name : "";
    auto parts = entry_components(name, PathStyle::Zip);
    if (!parts || parts->empty()) continue;
    // Links are never written: not as links, not as files holding their target.
    if (is_link(zip.get(), index)) continue;
    // Taken from the raw name, where the trailing separator marks a folder; both slash styles
    // count.
    const bool folder = name.ends_with('/') || name.ends_with('\\');

    std::vector<std::string> out;
    if (mode == UnpackMode::Flatten) {
      if (folder) continue;
      out = {parts->back()};
    } else {
      // Drops the top folder's own entry: top/ has one component, while top/am/ becomes the folder
      // am.
      if (parts->size() < 2) continue;
      out.assign(parts->begin() + 1, parts->end());
    }
    if (folder) {
      if (auto made = destination->make_folders(out); !made) return std::unexpected(made.error());
      continue;
    }
    auto fd = destination->open_file(out);
    if (!fd) return std::unexpected(fd.error());
    // The result is kept aside so that the descriptor is closed on both success and failure.
    auto copied = copy_entry(zip.get(), index, *fd, budget);
    ::close(*fd);
    if (!copied) return std::unexpected(copied.error());
    budget -= *copied;
  }
  return {};
}

}  // namespace brisel::speech
