#pragma once
// The monitors of a display, in physical pixels. Main thread only.
#include <gdk/gdk.h>

#include <optional>
#include <vector>

#include "platform/screens.h"

namespace brisel {

struct MonitorList {
  std::vector<Monitor> monitors;
  std::optional<std::size_t> primary;  // index into monitors
};

// Asks the X server each time: GDK keeps its own copy, which it does not
// renew when monitors are only redefined (xrandr --setmonitor) rather than
// outputs plugged in. Without RandR 1.5 it falls back to GDK's list.
MonitorList read_monitors(GdkDisplay* display);

}  // namespace brisel
