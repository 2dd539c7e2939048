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
  // The pause before each poll: short while the pointer moves, longer once it
  // has rested a while, so an idle desktop costs the program next to nothing.
  static constexpr std::chrono::milliseconds kMoving{40};
  static constexpr std::chrono::milliseconds kResting{250};
  static constexpr int kPollsToRest = 10;

  void poll(App& app);
  // With nothing to watch, the longest wait for a change of the island (one
  // that comes through its commands wakes the watcher at once).
  static constexpr std::chrono::milliseconds kIdle{1000};

  std::chrono::milliseconds next_wait() const { return still_polls_ >= kPollsToRest ? kResting : kMoving; }
  // Waits before the next poll: a pause while watching, else until the island changes.
  void wait(App& app) const;

 private:
  void report_near(App& app, bool near);

  bool watching_ = true;               // the island is shown or an edge is watched
  unsigned seen_changes_ = 0;          // IslandHit::changed's count at the last poll
  std::optional<CursorPosition> last_cursor_;
  int still_polls_ = 0;                // polls in a row that found the pointer where it was
  bool near_ = false;                  // last reported
  std::optional<bool> pass_through_;   // last applied; unset while the island is hidden
};

}  // namespace brisel
