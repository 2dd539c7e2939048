/*
 * Unpacks a tar.bz2 held in memory through libarchive, one entry after another. Each header is
 * filtered by type and name, its path is reduced to the output components, and only then is its
 * data read whole and written through Destination. One byte budget, shared by all entries, shrinks
 * with each file. An error ends the run and leaves files already written in the folder.
 */
#include <archive.h>
#include <archive_entry.h>
#include <glib.h>

#include <algorithm>
#include <memory>

#include "ipc/result.h"
#include "speech/download/archive_paths.h"
#include "speech/download/unpack.h"

namespace brisel::speech {

namespace {

struct ReaderCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};

// libarchive may have no message for a failure, and a std::string cannot be built from null.
std::string reader_text(archive* a) {
  const char* text = archive_error_string(a);
  return text ? text : "El archivo está dañado";
}

// Reads the current entry whole; the announced size is only a hint.
Result<std::vector<std::uint8_t>> read_entry(archive* a, archive_entry* entry,
                                             std::uint64_t budget) {
  std::vector<std::uint8_t> data;
  if (archive_entry_size_is_set(entry)) {
    const la_int64_t announced = archive_entry_size(entry);
    // Checked before reserving, so an announced size beyond the budget fails without allocating
    // for it.
    if (announced < 0 || static_cast<std::uint64_t>(announced) > budget)
      return std::unexpected(std::string(kUnpackTooLarge));
    data.reserve(static_cast<std::size_t>(announced));
  }
  std::uint8_t piece[64 * 1024];
  for (;;) {
    la_ssize_t n = archive_read_data(a, piece, sizeof piece);
    if (n < 0) return std::unexpected(reader_text(a));
    if (n == 0) return data;
    // Checked again on the real bytes, since an entry may announce no size. With a budget of 100
    // and 90 bytes held, a piece of 20 fails before it is appended.
    if (data.size() + static_cast<std::size_t>(n) > budget) return std::unexpected(std::string(kUnpackTooLarge));
    data.insert(data.end(), piece, piece + n);
  }
}

}  // namespace

Result<void> unpack_tar_bz2(std::span<const std::uint8_t> bytes, const std::filesystem::path& dir,
                            UnpackMode mode, const std::optional<std::vector<std::string>>& wanted,
                            std::uint64_t max_bytes) {
  std::unique_ptr<archive, ReaderCloser> reader(archive_read_new());
  if (!reader) return std::unexpected(std::string("No se pudo preparar el desempaquetado"));
  archive* a = reader.get();
  archive_read_support_filter_bzip2(a);
  archive_read_support_format_tar(a);
  // The reader works on the caller's buffer without copying it, so the buffer must outlive the
  // reader.
  if (archive_read_open_memory(a, bytes.data(), bytes.size()) != ARCHIVE_OK) return std::unexpected(reader_text(a));

  auto destination = Destination::open(dir);
  if (!destination) return std::unexpected(destination.error());

  std::uint64_t budget = max_bytes;
  for (;;) {
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(a, &entry);
    if (status == ARCHIVE_EOF) return {};
    // A warning still leaves a usable entry; other statuses stop the unpacking.
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) return std::unexpected(reader_text(a));

    // Regular files only: links (hard ones look regular), folders, devices are skipped.
    if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry) || archive_entry_symlink(entry))
      continue;
    const char* path = archive_entry_pathname(entry);
    auto parts = entry_components(path ? path : "", PathStyle::Tar);
    if (!parts || parts->empty()) continue;

    std::vector<std::string> out;
    if (mode == UnpackMode::Flatten) {
      const std::string& name = parts->back();
      if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) continue;
      // Skipped entries are not charged to the budget; the next header call passes over their
      // unread data.
      if (wanted && std::ranges::find(*wanted, name) == wanted->end()) continue;
      out = {name};
    } else {
      if (parts->size() < 2) continue;
      out.assign(parts->begin() + 1, parts->end());
    }
    auto data = read_entry(a, entry, budget);
    if (!data) return std::unexpected(data.error());
    // Cannot wrap, because read_entry returns at most the budget. From 100 bytes, a 60-byte file
    // leaves 40 for all later ones.
    budget -= data->size();
    // Writing starts only after the entry was read to its end, so damage found while reading
    // leaves no partial file for it.
    if (auto written = destination->write_whole(out, *data); !written) return std::unexpected(written.error());
  }
}

}  // namespace brisel::speech
