#pragma once
#include <optional>

#include "lib/app.h"

namespace brisel {

// Follows the pointer around the island: tells the page when it comes near the
// island or the top edge ("island-near") and when it leaves the island's
// interactive parts ("island-leave"), and lets clicks through the island
// everywhere else.
class IslandWatch {
 public:
  void poll(App& app);

 private:
  bool near_ = false;                  // last reported
  std::optional<bool> pass_through_;   // last applied; unset while the island is hidden
};

}  // namespace brisel
