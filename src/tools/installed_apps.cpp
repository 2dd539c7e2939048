/*
 * Lists the desktop entries found in the XDG data folders and launches one of them on request. A
 * scan goes through the folders in order of precedence, the user's own first, and keeps the
 * entries meant to be shown. AppList holds the last scan behind a mutex, and open_app launches
 * only an id found in that list. An app's id is the full path of its entry file, whereas shadowing
 * between folders goes by the file name alone.
 */
#include "tools/installed_apps.h"

#include <gio/gdesktopappinfo.h>
#include <glib.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>

namespace brisel {

namespace {

// The Spanish the program speaks; the key file falls back from es_AR to es to the plain name.
constexpr const char* kLocale = "es_AR";

std::filesystem::path home_dir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  return g_get_home_dir();
}

// Read from the environment on each scan: GLib's own getters keep the first answer.
std::vector<std::filesystem::path> data_dirs() {
  std::vector<std::filesystem::path> dirs;
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // A relative path is ignored here and in the list below, as the XDG rules ask.
  dirs.push_back(data_home && *data_home == '/' ? std::filesystem::path(data_home)
                                                : home_dir() / ".local/share");
  const char* data_dirs = std::getenv("XDG_DATA_DIRS");
  std::string_view rest = data_dirs && *data_dirs ? data_dirs : "/usr/local/share/:/usr/share/";
  // Takes one folder per turn: "/a::b:/c" yields /a and /c, as the empty part and the relative "b"
  // are dropped.
  while (!rest.empty()) {
    auto colon = rest.find(':');
    std::string_view dir = rest.substr(0, colon);
    if (!dir.empty() && dir.front() == '/') dirs.emplace_back(dir);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
  }
  return dirs;
}

// Owns the GLib key file, so each early return in read_entry frees it. It must not be copied, or
// the file would be freed twice.
struct KeyFile {
  GKeyFile* file = g_key_file_new();
  ~KeyFile() { g_key_file_free(file); }
};

// The text is copied so that GLib's buffer can be freed here; a missing key gives nothing rather
// than an empty string.
std::optional<std::string> string_key(GKeyFile* file, const char* key, const char* locale = nullptr) {
  gchar* value = locale ? g_key_file_get_locale_string(file, G_KEY_FILE_DESKTOP_GROUP, key, locale, nullptr)
                        : g_key_file_get_string(file, G_KEY_FILE_DESKTOP_GROUP, key, nullptr);
  if (!value) return std::nullopt;
  std::string text = value;
  g_free(value);
  return text;
}

bool flag_key(GKeyFile* file, const char* key) {
  // A missing or malformed flag reads as false, so an entry is shown unless it says otherwise.
  return g_key_file_get_boolean(file, G_KEY_FILE_DESKTOP_GROUP, key, nullptr);
}

// The listed form of one entry, or nothing for an entry that is not shown.
std::optional<InstalledApp> read_entry(const std::filesystem::path& path) {
  KeyFile keys;
  // Without the keep-translations flag GLib drops the names in languages other than the session's,
  // and the lookup with kLocale could miss the Spanish one.
  if (!g_key_file_load_from_file(keys.file, path.c_str(), G_KEY_FILE_KEEP_TRANSLATIONS, nullptr)) return std::nullopt;
  if (string_key(keys.file, G_KEY_FILE_DESKTOP_KEY_TYPE) != G_KEY_FILE_DESKTOP_TYPE_APPLICATION) return std::nullopt;
  if (flag_key(keys.file, G_KEY_FILE_DESKTOP_KEY_HIDDEN) || flag_key(keys.file, G_KEY_FILE_DESKTOP_KEY_NO_DISPLAY))
    return std::nullopt;
  auto name = string_key(keys.file, G_KEY_FILE_DESKTOP_KEY_NAME, kLocale);
  if (!name || name->empty()) return std::nullopt;
  return InstalledApp{.name = std::move(*name), .id = path.string()};
}

}  // namespace

void to_json(OrderedJson& out, const InstalledApp& app) {
  out = OrderedJson::object();
  out["name"] = app.name;
  out["id"] = app.id;
}

std::vector<InstalledApp> scan_apps() {
  std::vector<InstalledApp> apps;
  std::set<std::string> seen_ids;  // desktop-file ids found earlier in the search
  for (const auto& dir : data_dirs()) {
    std::error_code ec;
    std::filesystem::directory_iterator entries(dir / "applications", ec);
    // A data folder without "applications" is normal and only skipped.
    if (ec) continue;
    for (auto it = entries; it != std::filesystem::directory_iterator(); it.increment(ec)) {
      if (ec) break;
      const auto& path = it->path();
      if (path.extension() != ".desktop") continue;
      // An earlier entry with this id shadows this one, even when it is itself hidden.
      if (!seen_ids.insert(path.filename().string()).second) continue;
      if (auto app = read_entry(path)) apps.push_back(std::move(*app));
    }
  }
  return apps;
}

std::vector<InstalledApp> AppList::cached_apps(bool refresh) {
  std::lock_guard lock(mutex_);
  if (refresh || !apps_) apps_ = scan_apps();
  // Answers a copy made under the lock, so a later refresh cannot change the list a caller is
  // holding.
  return *apps_;
}

bool AppList::is_installed_app(const std::string& id) {
  std::lock_guard lock(mutex_);
  // Scans here instead of calling cached_apps, which would lock the same non-recursive mutex
  // again.
  if (!apps_) apps_ = scan_apps();
  for (const auto& app : *apps_)
    if (app.id == id) return true;
  return false;
}

Result<void> open_app(AppList& list, const std::string& id) {
  if (!list.is_installed_app(id)) return std::unexpected("Esa app no está en la lista de apps instaladas");
  GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(id.c_str());
  // The list may be older than the disk, so an entry removed since the scan passes the check above
  // and ends here.
  if (!info) return std::unexpected("No se pudo leer la app " + id);
  GError* error = nullptr;
  bool started = g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &error);
  g_object_unref(info);
  if (started) return {};
  // The message is copied before the GError that owns it is freed.
  std::string text = error ? error->message : "No se pudo abrir la app";
  g_clear_error(&error);
  return std::unexpected(std::move(text));
}

}  // namespace brisel
