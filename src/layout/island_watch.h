#pragma once
#include <chrono>
#include <optional>

#include "lib/app.h"

namespace brisel {

// Follows the pointer around the island: tells the page when it comes near the
// island or the top edge ("island-near") and when it leaves the island's
// interactive parts ("island-leave"), and lets clicks through the island
// everywhere else.
class IslandWatch {
 public:
  // The pause between polls while the island is shown or an edge is watched.
  static constexpr std::chrono::milliseconds kStep{40};
  // With nothing to watch, the longest wait for a change of the island. The
  // island is shown only through its commands, which wake the watcher at once,
  // so this is only a safety net; each poll costs trips to the main thread.
  static constexpr std::chrono::milliseconds kIdle{10'000};

  void poll(App& app);
  // Waits before the next poll: a pause while watching, else until the island changes.
  void wait(App& app) const;

 private:
  void report_near(App& app, bool near);

  bool watching_ = true;               // the island is shown or an edge is watched
  unsigned seen_changes_ = 0;          // IslandHit::changed's count at the last poll
  bool near_ = false;                  // last reported
  std::optional<bool> pass_through_;   // last applied; unset while the island is hidden
};

}  // namespace brisel
