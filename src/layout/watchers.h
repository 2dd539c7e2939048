#pragma once
#include "lib/app.h"

namespace brisel {

// Both run for the life of the program on threads of their own.
void watch_island_edge(App& app);  // polls every 40 ms
void watch_displays(App& app);     // polls every 700 ms

}  // namespace brisel
