/*
 * Compares the monitors seen from the main window across polls and tells the page once a new
 * arrangement holds. The timer runs only while something is pending: on_displays_changed looks
 * once and starts it if needed, and the polling flag keeps it to one timer.
 */
#include "app/windows/display_watch.h"

#include <bit>
#include <cstdint>

#include "app/app.h"
#include "config/windows.h"
#include "ipc/events.h"

namespace brisel {

namespace {

void poll_until_settled(App& app) {
  if (app.displays.polling) return;
  app.displays.polling = true;
  app.host.every(DisplayWatch::kStep, [&app] {
    app.displays.poll(app);
    if (!app.displays.settled()) return true;
    app.displays.polling = false;
    return false;
  });
}

}  // namespace

// Comparing the bits lets a NaN scale equal itself, so such an arrangement can still settle.
bool operator==(const DisplaySnapshot& a, const DisplaySnapshot& b) {
  return a.width == b.width && a.height == b.height && a.x == b.x && a.y == b.y && a.work.x == b.work.x &&
         a.work.y == b.work.y && a.work.width == b.work.width && a.work.height == b.work.height &&
         std::bit_cast<std::uint64_t>(a.scale) == std::bit_cast<std::uint64_t>(b.scale);
}

std::vector<DisplaySnapshot> snapshot(const std::vector<Monitor>& monitors) {
  return {monitors.begin(), monitors.end()};
}

void DisplayWatch::poll(App& app) {
  if (!app.host.has_window(window_label::main)) return;
  auto monitors = app.host.screens().monitors(window_label::main);
  // Without an answer both records stay as they are, so a pending change is still pending at the
  // next poll.
  if (!monitors || monitors->empty()) return;
  std::vector<DisplaySnapshot> now = snapshot(*monitors);

  if (!reported_) {
    reported_ = std::move(now);  // the first poll is the baseline
    return;
  }
  // With A reported, polls of A, B, B report B at the second B, while A, B, A reports nothing.
  if (previous_ && now == *previous_ && now != *reported_) {
    reported_ = now;
    (void)app.host.emit(events::displays_changed, nullptr);
  }
  previous_ = std::move(now);
}

void watch_displays(App& app) {
  poll_until_settled(app);
}

void on_displays_changed(App& app) {
  if (app.displays.polling) return;  // the running poll will see the change
  app.displays.poll(app);
  if (!app.displays.settled()) poll_until_settled(app);
}

}  // namespace brisel
