/*
 * Turns lists of entries into finished archives held in memory. Both builders write a file in a
 * temporary folder, close it so the library completes it, and read its bytes back. Names go in as
 * given, so a test can store paths an unpacker should refuse, and tree_of then lists what reached
 * the disk.
 */
#pragma once
// Archives made by the tests: zip files through libzip and bzip2 tar files
// through libarchive's writer, hostile names and links included.
#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/temp_dir.h"

namespace brisel::testing {

using ByteVec = std::vector<std::uint8_t>;

inline ByteVec bytes_of(std::string_view text) { return ByteVec(text.begin(), text.end()); }

inline ByteVec read_bytes(const std::filesystem::path& p) { return bytes_of(read_text(p)); }

struct ZipEntry {
  enum class Kind { File, Folder, Link };
  std::string name;
  std::string data;  // a link's target
  Kind kind = Kind::File;
  // ZIP_CM_STORE keeps the data readable in the archive, so a test can find and change it there.
  zip_int32_t method = ZIP_CM_DEFLATE;
  bool encrypted = false;
};

inline ByteVec make_zip(const std::vector<ZipEntry>& entries) {
  TempDir dir;
  const std::filesystem::path file = dir.path / "a.zip";
  int error = 0;
  zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) return {};
  for (const ZipEntry& e : entries) {
    if (e.kind == ZipEntry::Kind::Folder) {
      zip_dir_add(zip, e.name.c_str(), ZIP_FL_ENC_UTF_8);
      continue;
    }
    // The 0 leaves the buffer with the caller: libzip reads it at zip_close, so `entries` must
    // stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(zip, e.data.data(), e.data.size(), 0);
    zip_int64_t index = zip_file_add(zip, e.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    // A successful add takes the source over; after a failed one it is still ours to free.
    if (index < 0) {
      zip_source_free(source);
      continue;
    }
    const auto i = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(zip, i, e.method, 0);
    if (e.encrypted) zip_file_set_encryption(zip, i, ZIP_EM_AES_256, "clave");
    // The file type sits in the upper 16 bits of the attributes: a link's mode is 0xA1FF, stored
    // as 0xA1FF0000. Without it the entry would be a plain file holding the target's path.
    const zip_uint32_t mode = e.kind == ZipEntry::Kind::Link ? (S_IFLNK | 0777) : (S_IFREG | 0644);
    zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX, mode << 16);
  }
  zip_close(zip);
  return read_bytes(file);
}

struct TarEntry {
  enum class Kind { File, Folder, Symlink, Hardlink };
  std::string name;
  std::string data;  // a link's target
  Kind kind = Kind::File;
};

inline ByteVec make_tar_bz2(const std::vector<TarEntry>& entries) {
  TempDir dir;
  const std::filesystem::path file = dir.path / "a.tar.bz2";
  archive* a = archive_write_new();
  archive_write_add_filter_bzip2(a);
  archive_write_set_format_pax_restricted(a);
  archive_write_open_filename(a, file.c_str());
  for (const TarEntry& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.name.c_str());
    archive_entry_set_perm(entry, 0644);
    switch (e.kind) {
      case TarEntry::Kind::File:
        archive_entry_set_filetype(entry, AE_IFREG);
        // A tar header carries the size, so it must be known before the header is written.
        archive_entry_set_size(entry, static_cast<la_int64_t>(e.data.size()));
        break;
      case TarEntry::Kind::Folder:
        archive_entry_set_filetype(entry, AE_IFDIR);
        break;
      case TarEntry::Kind::Symlink:
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_set_symlink(entry, e.data.c_str());
        break;
      case TarEntry::Kind::Hardlink:
        // A hard link has no file type of its own; the target set here is what marks the entry as
        // one.
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_hardlink(entry, e.data.c_str());
        break;
    }
    archive_write_header(a, entry);
    if (e.kind == TarEntry::Kind::File) archive_write_data(a, e.data.data(), e.data.size());
    archive_entry_free(entry);
  }
  archive_write_close(a);
  archive_write_free(a);
  return read_bytes(file);
}

// Every path below `root`, relative, sorted.
inline std::vector<std::string> tree_of(const std::filesystem::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  // A folder that does not exist sets `ec` and gives an empty list instead of throwing.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    out.push_back(std::filesystem::relative(it->path(), root).string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace brisel::testing
