#include "store/store_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <expected>

#include "ipc/result.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace brisel {

namespace fs = std::filesystem;

namespace {

bool inside(const fs::path& root, const fs::path& target) {
  fs::path relative = target.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

// The page's store path as a clean relative path that stays inside `folder`, links included.
Result<fs::path> resolve(const fs::path& folder, std::string_view requested) {
  auto refuse = [&] { return std::unexpected("Ruta de almacenamiento no permitida: " + std::string(requested)); };
  if (requested.empty() || requested.front() == '/' || requested.find('\0') != std::string_view::npos)
    return refuse();
  fs::path relative;
  for (const auto& part : fs::path(requested)) {
    if (part == "..") return refuse();
    if (part.empty() || part == ".") continue;
    relative /= part;
  }
  if (relative.empty()) return refuse();

  std::error_code ec;
  const fs::path root = fs::weakly_canonical(folder, ec);
  if (ec) return refuse();
  fs::path current = folder;
  for (const auto& part : relative) {
    current /= part;
    struct stat info{};
    if (::lstat(current.c_str(), &info) != 0) break;  // nothing below a missing entry can be a link
    if (!S_ISLNK(info.st_mode)) continue;
    fs::path target = fs::canonical(current, ec);
    if (ec || !inside(root, target)) return refuse();
  }
  return relative;
}

enum class ReadResult { Missing, Failed, Read };

// Reads a regular file whole; never blocks on a pipe or device put in its place.
// Anything but a missing file that cannot be read whole fails, with the reason in `error`.
ReadResult read_file(const fs::path& file, std::string& text, int& error) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = errno;
    return error == ENOENT ? ReadResult::Missing : ReadResult::Failed;
  }
  struct stat info{};
  ReadResult result = ReadResult::Read;
  if (::fstat(fd, &info) != 0) {
    error = errno;
    result = ReadResult::Failed;
  } else if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    result = ReadResult::Failed;
  } else {
    std::array<char, 65536> buffer;
    for (;;) {
      ssize_t n = ::read(fd, buffer.data(), buffer.size());
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        error = errno;
        result = ReadResult::Failed;
        break;
      }
      text.append(buffer.data(), static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return result;
}

// Removes the temporary files a save cut short (the program killed mid-write)
// left beside `file`. Only the running copy saves, so none of them is in use.
void remove_stale_temporaries(const fs::path& file) {
  const std::string prefix = "." + file.filename().string() + ".tmp-";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix) && entry.is_regular_file(ec))
      fs::remove(entry.path(), ec);
  }
}

std::string timestamp(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return text.data();
}

// Renames `file` to a free "<name>.unreadable-<time>[-n]" beside it, never replacing anything.
Result<std::string> move_aside(const fs::path& file, std::time_t when) {
  const std::string base = file.filename().string() + ".unreadable-" + timestamp(when);
  int error = 0;
  for (int n = 1; n <= 1000; ++n) {
    std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    fs::path target = file.parent_path() / name;
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return name;
    error = errno;
    if (error == EEXIST) continue;
    if (error != EINVAL && error != ENOSYS) break;
    // The file system cannot refuse to replace: check first, then rename.
    struct stat info{};
    if (::lstat(target.c_str(), &info) == 0) {
      error = EEXIST;
      continue;
    }
    if (::rename(file.c_str(), target.c_str()) == 0) return name;
    error = errno;
    break;
  }
  return std::unexpected("No se pudo apartar el almacén ilegible " + file.filename().string() + ": " +
                         std::strerror(error));
}

std::string not_loaded(std::string_view command, std::uint64_t rid) {
  return "Argumentos no válidos para plugin:store|" + std::string(command) + ": almacén no cargado (rid " +
         std::to_string(rid) + ")";
}

}  // namespace

StoreFiles::StoreFiles(fs::path folder, Clock now) : folder_(std::move(folder)), now_(std::move(now)) {}

Reply StoreFiles::load(const std::string& path) {
  std::lock_guard lock(mutex_);
  auto relative = resolve(folder_, path);
  if (!relative) return Reply::error(relative.error());
  if (auto known = rids_.find(*relative); known != rids_.end())
    return Reply::value({{"rid", known->second}, {"movedAside", nullptr}});

  const fs::path file = folder_ / *relative;
  remove_stale_temporaries(file);
  std::string text;
  Json data = Json::object();
  Json moved_aside = nullptr;
  int error = 0;
  ReadResult read = read_file(file, text, error);
  // Only a file read whole that does not hold an object is put aside; a file
  // that could not be read stays as it is, and so does the store's place.
  if (read == ReadResult::Failed)
    return Reply::error("No se pudo leer " + file.filename().string() + ": " + std::strerror(error));
  if (read == ReadResult::Read) {
    Json parsed = parse_json(text).value_or(Json());
    if (parsed.is_object()) {
      data = std::move(parsed);
    } else {
      auto name = move_aside(file, now_());
      if (!name) return Reply::error(name.error());
      moved_aside = *name;
    }
  }
  std::uint64_t rid = next_rid_++;
  rids_.emplace(*relative, rid);
  stores_.emplace(rid, Store{*relative, std::move(data)});
  return Reply::value({{"rid", rid}, {"movedAside", moved_aside}});
}

StoreFiles::Store* StoreFiles::find(std::uint64_t rid) {
  auto store = stores_.find(rid);
  return store == stores_.end() ? nullptr : &store->second;
}

Reply StoreFiles::get(std::uint64_t rid, const std::string& key) {
  std::lock_guard lock(mutex_);
  Store* store = find(rid);
  if (!store) return Reply::error(not_loaded("get", rid));
  auto entry = store->data.find(key);
  if (entry == store->data.end()) return Reply::value({{"exists", false}, {"value", nullptr}});
  return Reply::value({{"exists", true}, {"value", *entry}});
}

Reply StoreFiles::set(std::uint64_t rid, const std::string& key, Json value) {
  std::lock_guard lock(mutex_);
  Store* store = find(rid);
  if (!store) return Reply::error(not_loaded("set", rid));
  store->data[key] = std::move(value);
  return Reply::value();
}

Reply StoreFiles::save(std::uint64_t rid) {
  std::lock_guard lock(mutex_);
  Store* store = find(rid);
  if (!store) return Reply::error(not_loaded("save", rid));
  // Links may have changed since the load.
  auto relative = resolve(folder_, store->relative.string());
  if (!relative) return Reply::error(relative.error());
  const fs::path file = folder_ / *relative;
  if (auto made = ensure_private_dir(folder_); !made) return Reply::error(made.error());
  if (auto made = ensure_private_dir(file.parent_path()); !made) return Reply::error(made.error());
  if (auto written = write_file_atomic(file, to_text(store->data)); !written) return Reply::error(written.error());
  return Reply::value();
}

}  // namespace brisel
