/*
 * Works out per-user folders from environment variables, the user-dirs file and the home folder.
 * Lookups fall back step by step: a variable, then a default under home. Only the data folder is
 * created on the way, through ensure_private_dir, so asking for it touches the disk each time.
 */
#include "platform/paths.h"

#include <build_settings.h>
#include <glib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace brisel {

namespace {

std::filesystem::path home_dir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  return g_get_home_dir();
}

// A base-directory variable counts only when it holds an absolute path.
std::filesystem::path xdg_dir(const char* variable, const char* fallback_under_home) {
  const char* value = std::getenv(variable);
  if (value && *value == '/') return value;
  return home_dir() / fallback_under_home;
}

}  // namespace

std::filesystem::path app_data_dir() {
  std::filesystem::path dir = xdg_dir("XDG_DATA_HOME", ".local/share") / build::app_id;
  (void)ensure_private_dir(dir);
  return dir;
}

std::filesystem::path config_home() { return xdg_dir("XDG_CONFIG_HOME", ".config"); }

std::optional<std::filesystem::path> xdg_user_dir(std::string_view key) {
  // The first line that fits the key decides: a value that is neither under $HOME nor absolute
  // ends the search with nothing.
  const std::filesystem::path home = home_dir();
  std::ifstream in(config_home() / "user-dirs.dirs");
  const std::string prefix = "XDG_" + std::string(key) + "_DIR=\"";
  std::string line;
  while (std::getline(in, line)) {
    if (!line.starts_with(prefix) || !line.ends_with('"')) continue;
    // Cuts the text between the quotes. For DOWNLOAD the prefix has 18 characters, so the 29 of
    // XDG_DOWNLOAD_DIR="$HOME/Docs" leave 10 from position 18: $HOME/Docs.
    std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    std::filesystem::path dir;
    if (value.starts_with("$HOME")) dir = home.string() + value.substr(5);
    else if (value.starts_with('/')) dir = value;
    else return std::nullopt;
    dir = dir.lexically_normal();
    // A value such as "$HOME/" keeps its final slash after normalizing; without dropping it, the
    // comparison with home below would miss.
    if (!dir.has_filename()) dir = dir.parent_path();
    if (dir == home.lexically_normal()) return std::nullopt;
    return dir;
  }
  return std::nullopt;
}

std::filesystem::path download_dir() {
  if (auto dir = xdg_user_dir("DOWNLOAD")) return *dir;
  return (home_dir() / "Downloads").lexically_normal();
}

Result<void> ensure_private_dir(const std::filesystem::path& dir) {
  std::filesystem::path current;
  for (const auto& part : dir.lexically_normal()) {
    current /= part;
    if (part.empty() || part == current.root_path()) continue;
    struct stat existing{};
    if (::stat(current.c_str(), &existing) == 0) continue;
    // EEXIST is accepted because another process may create the folder between the stat and this
    // call.
    if (::mkdir(current.c_str(), 0700) != 0 && errno != EEXIST)
      return std::unexpected("No se pudo crear la carpeta " + current.string() + ": " + std::strerror(errno));
  }
  struct stat info{};
  if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return std::unexpected("No es una carpeta: " + dir.string());
  // Parents that already exist keep their modes; only the last folder is tightened, for example
  // from 0755 to 0700.
  if ((info.st_mode & 07777) != 0700 && ::chmod(dir.c_str(), 0700) != 0)
    return std::unexpected("No se pudieron ajustar los permisos de " + dir.string() + ": " + std::strerror(errno));
  return {};
}

std::string executable_path() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("brisel") : path.string();
}

}  // namespace brisel
