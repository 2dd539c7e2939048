#pragma once
// The application handle every command and handler receives.
#include <atomic>
#include <memory>

#include "app/deep_link.h"
#include "app/windows/display_watch.h"
#include "layout/island_hit.h"
#include "layout/placements.h"
#include "platform/host.h"

namespace brisel {

struct Services;

struct App {
  explicit App(Host& h);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Host& host;
  // What the store, start-at-login, shortcut and update commands work on (set by main.cpp).
  std::unique_ptr<Services> services;
  // What the window commands and the watchers keep between calls, on the main thread.
  Placements placements;
  IslandHit island_hit;
  DisplayWatch displays;
  // PENDING_DEEP_LINK: the last accepted link the page has not taken yet.
  PendingDeepLink pending_deep_link;
  // POPUP_PINNED: true while the popup window shows an update; it then stays when it loses focus.
  std::atomic<bool> popup_pinned{false};
  // Set once the main page has been asked to save before the program quits.
  std::atomic<bool> quit_asked{false};
  // The status the process ends with: 1 once the page said its last changes could not be saved.
  std::atomic<int> exit_status{0};
};

}  // namespace brisel
