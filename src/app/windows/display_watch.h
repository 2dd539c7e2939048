#pragma once
// Tells the page when the monitor arrangement changes.
#include <chrono>
#include <optional>
#include <vector>

#include "platform/screens.h"

namespace brisel {

struct App;

// One monitor as the display watcher compares it; the name plays no part.
struct DisplaySnapshot {
  std::uint32_t width = 0, height = 0;
  std::int32_t x = 0, y = 0;
  WorkArea work;
  double scale = 1;

  explicit DisplaySnapshot(const Monitor& m)
      : width(m.width), height(m.height), x(m.x), y(m.y), work(m.work), scale(m.scale) {}
  // Scales must match bit for bit.
  friend bool operator==(const DisplaySnapshot& a, const DisplaySnapshot& b);
};

std::vector<DisplaySnapshot> snapshot(const std::vector<Monitor>& monitors);

// A new arrangement is reported once it has been seen in two polls in a row,
// and a flicker that returns to the reported arrangement is not reported.
class DisplayWatch {
 public:
  // The pause between polls while an arrangement settles.
  static constexpr std::chrono::milliseconds kStep{700};

  void poll(App& app);
  // The last two polls saw the reported arrangement: nothing is pending.
  bool settled() const { return reported_ && previous_ && *previous_ == *reported_; }
  // Whether the main-loop poll runs (main thread only).
  bool polling = false;

 private:
  std::optional<std::vector<DisplaySnapshot>> reported_;
  std::optional<std::vector<DisplaySnapshot>> previous_;
};

// Start-up: takes the first arrangement as the baseline; later changes come through on_displays_changed.
void watch_displays(App& app);
// The screen's monitors changed: polls now and, until the arrangement settles, every kStep.
void on_displays_changed(App& app);

}  // namespace brisel
