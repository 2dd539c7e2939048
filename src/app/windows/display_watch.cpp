#include "app/windows/display_watch.h"

#include "ipc/events.h"

namespace brisel {

void DisplayWatch::poll(App& app) {
  if (!app.host.has_window("main")) return;
  auto monitors = app.host.screens().monitors("main");
  if (!monitors || monitors->empty()) return;
  std::vector<DisplaySnapshot> now = snapshot(*monitors);

  if (!reported_) {
    reported_ = std::move(now);  // the first poll is the baseline
    return;
  }
  if (previous_ && now == *previous_ && now != *reported_) {
    reported_ = now;
    (void)app.host.emit(events::displays_changed, nullptr);
  }
  previous_ = std::move(now);
}

}  // namespace brisel
