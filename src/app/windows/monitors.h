#pragma once
// The monitor list the page sees, and what the display watcher compares.
#include <string_view>
#include <vector>

#include "app/app.h"
#include "platform/screens.h"
#include "ipc/json.h"

namespace brisel {

// The monitors as seen from `window`: a JSON array of {index, name, width,
// height, primary}, sizes in logical pixels.
Result<Json> list_monitors(App& app, std::string_view window);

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

}  // namespace brisel
