#pragma once
#include "app/app.h"

namespace brisel {

// Runs for the life of the program on a thread of its own.
void watch_displays(App& app);     // polls every 700 ms

}  // namespace brisel
