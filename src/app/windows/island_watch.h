#pragma once
#include <chrono>
#include <optional>

#include "app/app.h"

namespace brisel {

// Follows the pointer around the island: tells the page when it comes near the
// island or the top edge ("island-near") and when it leaves the island's
// interactive parts ("island-leave"), and lets clicks through the island
// everywhere else.
class IslandWatch {
 public:
  // The pause between polls while the island is shown or an edge is watched.
  static constexpr std::chrono::milliseconds kStep{40};

  void poll(App& app);
  // Whether the last poll found something to follow: the island shown or an edge watched.
  bool watching() const { return watching_; }
  // Whether the last poll found the pointer where the one before it did.
  bool pointer_still() const { return still_; }

 private:
  void report_near(App& app, bool near);

  bool watching_ = true;               // the island is shown or an edge is watched
  bool near_ = false;                  // last reported
  std::optional<bool> pass_through_;   // last applied; unset while the island is hidden
  std::optional<CursorPosition> last_;  // where the last poll found the pointer
  bool still_ = false;
};

// Starts polling on the main loop unless it already runs; the polling stops by
// itself once the island is hidden with no edge to watch. Where the screen
// tells of the pointer's moves, the poll rests while the pointer stands still
// and the next move starts it again. Called on the main thread whenever the
// island is shown, its edge changes or its parts that take clicks change.
void wake_island_watch(App& app);

}  // namespace brisel
