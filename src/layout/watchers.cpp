/*
 * Runs two endless polling loops, each with a watch object of its own that keeps state between
 * rounds.
 */
#include "layout/watchers.h"

#include <chrono>
#include <thread>

#include "layout/display_watch.h"
#include "layout/island_watch.h"

namespace brisel {

void watch_island_edge(App& app) {
  IslandWatch watch;
  for (;;) {
    // Waiting comes first; watching_ starts out true, so the first poll follows after one kStep.
    watch.wait(app);
    watch.poll(app);
  }
}

void watch_displays(App& app) {
  DisplayWatch watch;
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    watch.poll(app);
  }
}

}  // namespace brisel
