#include "layout/watchers.h"

#include <chrono>
#include <thread>

namespace brisel {

// The polls themselves arrive with window placement; until then the threads
// keep their cadence and touch nothing.
void watch_island_edge(App&) {
  for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(40));
}

void watch_displays(App&) {
  for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(700));
}

}  // namespace brisel
