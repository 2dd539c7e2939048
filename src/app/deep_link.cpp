/*
 * Receives links while the program runs or at its launch and keeps the latest in App until the
 * page takes it. The listener parses the whole event first, then stores, shows and announces each
 * acceptable link.
 */
#include "app/deep_link.h"

#include <glib.h>

#include <utility>

#include "app/app.h"
#include "app/lifecycle.h"
#include "ipc/events.h"

namespace brisel {

namespace {
constexpr std::string_view kPrefix = "brisel://";
constexpr std::size_t kMaxLength = 400;
}  // namespace

void PendingDeepLink::put(std::string text) { link = std::move(text); }

// The exchange leaves the optional empty; a plain move would leave it holding a moved-from string.
std::optional<std::string> PendingDeepLink::take() { return std::exchange(link, std::nullopt); }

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
    // Stored before the events go out, so a page that reacts by taking the link finds it.
    app.pending_deep_link.put(url);
    show_main_window(app);
    emit_tray_event(app, "show");
    app.host.emit(events::deep_link, url);
  }
}

void keep_startup_link(App& app, const std::vector<std::string>& links) {
  if (!links.empty()) app.pending_deep_link.put(links.front());
}

}  // namespace brisel
