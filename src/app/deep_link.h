#pragma once
// Links of the program's own scheme: checks, the pending link and its command.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/links.h"

namespace brisel {

struct App;

// The last accepted link the page has not taken yet.
struct PendingDeepLink {
  std::optional<std::string> link;

  void put(std::string text);
  std::optional<std::string> take();
};

// Whether a link that arrives while the program runs may reach the page.
bool deep_link_acceptable(std::string_view url);

// Listener of the deep-link plug-in's new-link event; `payload` is its JSON text.
void deep_link_listener(App& app, std::string_view payload);

// Stores the first link that launched the program, unchecked.
void keep_startup_link(App& app, const std::vector<std::string>& links);

}  // namespace brisel
