/*
 * Reads the update manifest and refuses what cannot be used. parse_manifest goes from the whole
 * text to the entry of one platform and relies on parse_version and allowed_url, so an UpdateInfo
 * it returns has a parsable version, an allowed address and a signature that is present but not
 * yet checked.
 */
#include "updater/manifest.h"

#include <charconv>

#include "ipc/json.h"

namespace brisel::updater {

Result<Version> parse_version(std::string_view text) {
  if (text.starts_with('v')) text.remove_prefix(1);
  Version v{};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (std::size_t i = 0; i < v.size(); ++i) {
    // from_chars takes no sign or leading space and reports a number too large for the type, so
    // "1.-2.3" and "1. 2.3" fail here.
    auto [next, ec] = std::from_chars(p, end, v[i]);
    if (ec != std::errc() || next == p) return std::unexpected("versión inválida: " + std::string(text));
    p = next;
    if (i + 1 < v.size()) {
      if (p == end || *p != '.') return std::unexpected("versión inválida: " + std::string(text));
      ++p;
    }
  }
  if (p != end) return std::unexpected("versión inválida: " + std::string(text));
  return v;
}

bool allowed_url(std::string_view url) {
  if (url.starts_with("https://")) return url.size() > 8;
  if (!url.starts_with("http://")) return false;
  std::string_view rest = url.substr(7);
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  // Text before an '@' is a user name, not the host; cut at the colon below, localhost:1@other
  // would pass as localhost.
  if (host.find('@') != std::string_view::npos) return false;
  // Handled before the cut at the first colon, which would fall inside the brackets; only the end
  // or a port may follow.
  if (host.starts_with("[::1]")) return host.size() == 5 || host[5] == ':';
  host = host.substr(0, host.find(':'));
  return host == "127.0.0.1" || host == "localhost";
}

std::string platform_key() {
#if defined(__x86_64__)
  return "linux-x86_64";
#elif defined(__aarch64__)
  return "linux-aarch64";
#else
  return "linux-unknown";
#endif
}

Result<UpdateInfo> parse_manifest(std::string_view text, std::string_view platform) {
  // With exceptions off, malformed text gives a discarded value, which the is_object test below
  // refuses.
  Json json = Json::parse(text, nullptr, false);
  // A key that is missing or holds no string reads as empty text; only notes and date may stay so.
  const auto field = [](const Json& obj, const char* key) -> std::string {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  if (!json.is_object()) return std::unexpected("El manifiesto de actualizaciones no es válido");
  UpdateInfo info{.version = field(json, "version"), .notes = field(json, "notes"), .date = field(json, "pub_date"),
                  .url = {}, .signature = {}};
  if (!parse_version(info.version)) return std::unexpected("El manifiesto de actualizaciones no tiene una versión válida");
  auto platforms = json.find("platforms");
  if (platforms == json.end() || !platforms->is_object() || !platforms->contains(platform) ||
      !(*platforms)[std::string(platform)].is_object())
    return std::unexpected("No hay una actualización para Linux en el manifiesto");
  const Json& entry = (*platforms)[std::string(platform)];
  info.url = field(entry, "url");
  info.signature = field(entry, "signature");
  if (!allowed_url(info.url)) return std::unexpected("La dirección de la actualización no es segura (se necesita https)");
  if (info.signature.empty()) return std::unexpected("La actualización no está firmada");
  return info;
}

}  // namespace brisel::updater
