#include "config/links.h"

#include <glib.h>

namespace brisel {

namespace {
constexpr std::string_view kScheme = "brisel:";
}  // namespace

std::optional<std::string> parse_url(std::string_view text) {
  std::string owned(text);
  if (owned.find('\0') != std::string::npos) return std::nullopt;
  // Not a DNS name: the host is kept as written, percent signs included.
  GUri* uri = g_uri_parse(owned.c_str(), GUriFlags(G_URI_FLAGS_ENCODED | G_URI_FLAGS_NON_DNS), nullptr);
  if (!uri) return std::nullopt;
  char* serialised = g_uri_to_string(uri);
  g_uri_unref(uri);
  // Blanks, control characters and bytes outside ASCII are written percent-encoded.
  std::string result;
  for (const char* p = serialised; *p; ++p) {
    auto c = static_cast<unsigned char>(*p);
    if (c <= 0x20 || c >= 0x7f) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      result += '%';
      result += kHex[c >> 4];
      result += kHex[c & 0xf];
    } else {
      result += static_cast<char>(c);
    }
  }
  g_free(serialised);
  return result;
}

std::vector<std::string> deep_links_in_args(const std::vector<std::string>& args) {
  std::vector<std::string> links;
  // The scheme is judged once the link is parsed: "BRISEL:" is the same scheme.
  for (const std::string& arg : args)
    if (auto url = parse_url(arg); url && url->starts_with(kScheme)) links.push_back(std::move(*url));
  return links;
}

}  // namespace brisel
