#include "app/windows/watchers.h"

#include <chrono>
#include <thread>

#include "app/windows/display_watch.h"

namespace brisel {

void watch_displays(App& app) {
  // Polled every 700 ms while an arrangement settles; otherwise asleep until
  // the shell reports a change (or a while has passed, should one be missed).
  constexpr std::chrono::milliseconds kStep{700}, kQuiet{10'000};
  DisplayWatch watch;
  unsigned seen = app.displays_changed.count();
  for (;;) {
    if (watch.settled())
      app.displays_changed.wait(seen, kQuiet);
    else
      std::this_thread::sleep_for(kStep);
    // Taken before the poll, so that a change during it wakes the next wait.
    seen = app.displays_changed.count();
    watch.poll(app);
  }
}

}  // namespace brisel
