#include "platform/autostart.h"

#include <build_settings.h>
#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace brisel {

namespace {

// One argument of an Exec line: double-quoted, with the four characters that keep a
// meaning inside the quotes escaped, and % doubled so it is not a field code.
std::string quote_argument(std::string_view argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return quoted + '"';
}

// The string escapes of the key-file format.
std::string escape_value(std::string_view value) {
  std::string escaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '\n': escaped += "\\n"; break;
      case '\t': escaped += "\\t"; break;
      case '\r': escaped += "\\r"; break;
      case ' ': escaped += i == 0 ? "\\s" : " "; break;
      default: escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::string autostart_exec_line(std::string_view exe_path) {
  return escape_value(quote_argument(exe_path) + " --autostart");
}

Autostart::Autostart(std::filesystem::path autostart_dir, std::string exe_path)
    : dir_(std::move(autostart_dir)), exe_path_(std::move(exe_path)) {}

std::filesystem::path Autostart::entry_path() const { return dir_ / (std::string(build::app_id) + ".desktop"); }

Reply Autostart::enable() {
  // The folder may be shared with other programs: only a missing one is made private.
  std::error_code ec;
  if (!std::filesystem::is_directory(dir_, ec))
    if (auto made = ensure_private_dir(dir_); !made) return Reply::error(made.error());
  std::string entry = "[Desktop Entry]\nType=Application\nName=" + std::string(build::product_name) +
                      "\nExec=" + autostart_exec_line(exe_path_) +
                      "\nX-GNOME-Autostart-enabled=true\nNoDisplay=false\n";
  if (auto written = write_file_atomic(entry_path(), entry); !written) return Reply::error(written.error());
  return Reply::value();
}

Reply Autostart::disable() {
  if (::unlink(entry_path().c_str()) != 0 && errno != ENOENT)
    return Reply::error("No se pudo desactivar el inicio automático: " + std::string(std::strerror(errno)));
  return Reply::value();
}

Reply Autostart::is_enabled() {
  // A desktop's own settings turn an entry off by marking it rather than removing it.
  GKeyFile* file = g_key_file_new();
  bool enabled = g_key_file_load_from_file(file, entry_path().c_str(), G_KEY_FILE_NONE, nullptr) &&
                 !g_key_file_get_boolean(file, G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_HIDDEN, nullptr);
  if (enabled && g_key_file_has_key(file, G_KEY_FILE_DESKTOP_GROUP, "X-GNOME-Autostart-enabled", nullptr))
    enabled = g_key_file_get_boolean(file, G_KEY_FILE_DESKTOP_GROUP, "X-GNOME-Autostart-enabled", nullptr);
  g_key_file_free(file);
  return Reply::value(enabled);
}

}  // namespace brisel
