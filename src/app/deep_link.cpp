#include "app/deep_link.h"

#include <glib.h>

#include <utility>

#include "ipc/events.h"
#include "app/lifecycle.h"

namespace brisel {

namespace {
constexpr std::string_view kScheme = "brisel:";
constexpr std::string_view kPrefix = "brisel://";
constexpr std::size_t kMaxLength = 400;
}  // namespace

void PendingDeepLink::put(std::string text) { link = std::move(text); }

std::optional<std::string> PendingDeepLink::take() { return std::exchange(link, std::nullopt); }

PendingDeepLink& pending_deep_link() {
  static PendingDeepLink pending;
  return pending;
}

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

bool deep_link_acceptable(std::string_view url) {
  return url.size() >= kPrefix.size() && url.substr(0, kPrefix.size()) == kPrefix &&
         url.size() <= kMaxLength;
}

void deep_link_listener(App& app, std::string_view payload) {
  Json parsed = parse_json(payload).value_or(Json());
  if (!parsed.is_array()) return;
  std::vector<std::string> urls;
  for (const Json& element : parsed) {
    if (!element.is_string()) return;
    auto url = parse_url(element.get<std::string>());
    if (!url) return;  // one bad element drops the whole event
    urls.push_back(std::move(*url));
  }
  for (const std::string& url : urls) {
    if (!deep_link_acceptable(url)) continue;
    pending_deep_link().put(url);
    show_main_window(app);
    emit_tray_event(app, "show");
    app.host.emit(events::deep_link, url);
  }
}

std::vector<std::string> deep_links_in_args(const std::vector<std::string>& args) {
  std::vector<std::string> links;
  // The scheme is judged once the link is parsed: "BRISEL:" is the same scheme.
  for (const std::string& arg : args)
    if (auto url = parse_url(arg); url && url->starts_with(kScheme)) links.push_back(std::move(*url));
  return links;
}

void keep_startup_link(const std::vector<std::string>& links) {
  if (!links.empty()) pending_deep_link().put(links.front());
}

}  // namespace brisel
