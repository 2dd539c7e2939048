#include "platform/opener.h"

#include <gio/gio.h>

#include "config/capability.h"

namespace brisel {

namespace {

// The URL's scheme when it has a well-formed one. Error texts name nothing more of a URL,
// which may carry tokens.
std::string scheme_of(const std::string& url) {
  std::size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || colon > 32) return "(sin esquema)";
  for (std::size_t i = 0; i < colon; ++i) {
    char c = url[i];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!letter && !(i > 0 && other)) return "(sin esquema)";
  }
  return url.substr(0, colon);
}

}  // namespace

Reply open_url(const std::string& text, const UriLauncher& launch) {
  if (!opener_url_allowed(text)) return Reply::error("Esquema de enlace no permitido: " + scheme_of(text));
  if (auto launched = launch(text); !launched) return Reply::error(launched.error());
  return Reply::value();
}

Result<void> launch_uri_with_system(const std::string& uri) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return {};
  // GIO's message may quote the whole URI.
  g_clear_error(&error);
  return std::unexpected("No se pudo abrir el enlace con la aplicación del sistema (" + scheme_of(uri) + ")");
}

}  // namespace brisel
