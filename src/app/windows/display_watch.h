#pragma once
#include <optional>
#include <vector>

#include "app/windows/monitors.h"
#include "app/app.h"

namespace brisel {

// Tells the page when the monitor arrangement changes: a new arrangement is
// reported once it has been seen in two polls in a row, and a flicker that
// returns to the reported arrangement is not reported.
class DisplayWatch {
 public:
  void poll(App& app);
  // The last two polls saw the reported arrangement: nothing is pending.
  bool settled() const { return reported_ && previous_ && *previous_ == *reported_; }

 private:
  std::optional<std::vector<DisplaySnapshot>> reported_;
  std::optional<std::vector<DisplaySnapshot>> previous_;
};

}  // namespace brisel
