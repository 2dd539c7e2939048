/*
 * Saves data under a new name in a folder and reads files the user picked, with limits on both
 * sides. Saving cleans the name, then tries it and its numbered variants until one can be created,
 * writes, flushes, and removes the file if any of that fails. Reading reports name and size even
 * for a file over the limit, but then leaves the text out.
 */
#include "files/user_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "ipc/text_cut.h"

namespace brisel {

namespace fs = std::filesystem;

namespace {

// Numbering comes on top: " (999)" adds six bytes, 206 in all, still below the 255 that common
// Linux file systems accept.
constexpr std::size_t kMaxNameBytes = 200;
constexpr int kMaxNumbered = 999;

std::string errno_text(const std::string& what) { return what + ": " + std::strerror(errno); }

// "name (n).ext" for "name.ext".
std::string numbered(const std::string& name, int n) {
  // Only the last dot counts: "a.tar.gz" with 2 gives "a.tar (2).gz". A name without a dot, or
  // with just a leading one, gets the number at its end.
  auto dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name + " (" + std::to_string(n) + ")";
  return name.substr(0, dot) + " (" + std::to_string(n) + ")" + name.substr(dot);
}

// One write may take only part of the bytes, so the rest is offered again; an interrupted call is
// simply repeated.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

// Drops separators and control characters, then leading dots and blanks: "../a/b.txt" becomes
// "..ab.txt" and then "ab.txt". Bytes from 0x80 up stay, which keeps UTF-8 letters whole.
std::string safe_file_name(std::string_view name) {
  std::string out;
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) continue;
    out += c;
  }
  auto first = out.find_first_not_of(". ");
  out = first == std::string::npos ? std::string() : out.substr(first);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // The cut adds a three-byte ellipsis.
  out = cut_utf8(std::move(out), kMaxNameBytes - 3);
  return out.empty() ? std::string("brisel") : out;
}

Result<fs::path> save_new_file(const fs::path& folder, std::string_view name,
                               std::string_view bytes) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return std::unexpected("No se pudo crear la carpeta " + folder.string() + ": " + ec.message());
  const std::string base = safe_file_name(name);
  // The first try uses the plain name, the later ones " (2)" to " (999)".
  for (int n = 1; n <= kMaxNumbered; ++n) {
    const fs::path file = folder / (n == 1 ? base : numbered(base, n));
    // O_EXCL: the name is taken by this write or not at all, never overwritten.
    // A copy holds the user's data: readable by its owner only, as the store is.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Only a taken name leads to the next number; any other error would just repeat itself.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return std::unexpected(errno_text("No se pudo guardar " + file.string()));
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    // The text is made before close, which may overwrite errno.
    std::string failure = ok ? std::string() : errno_text("No se pudo guardar " + file.string());
    // close stands first in the condition so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
      ::unlink(file.c_str());
      return std::unexpected(failure.empty() ? errno_text("No se pudo guardar " + file.string()) : failure);
    }
    return file;
  }
  return std::unexpected("Ya hay demasiados archivos llamados " + base + " en " + folder.string());
}

// Too large is not an error: the result then has a size but no text, which callers must check for.
// A file of exactly max_bytes is still read.
Result<PickedFile> read_picked_file(const fs::path& file, std::uint64_t max_bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::unexpected("No es un archivo: " + file.string());
  PickedFile picked{.name = file.filename().string(), .size = fs::file_size(file, ec), .text = std::nullopt};
  if (ec) return std::unexpected("No se pudo leer " + file.string() + ": " + ec.message());
  if (picked.size > max_bytes) return picked;
  std::ifstream in(file, std::ios::binary);
  std::string text;
  text.reserve(picked.size);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return std::unexpected("No se pudo leer " + file.string());
  // A file that grew since its size was read is still held to the limit.
  picked.size = text.size();
  if (picked.size > max_bytes) return picked;
  picked.text = std::move(text);
  return picked;
}

}  // namespace brisel
