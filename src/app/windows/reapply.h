#pragma once
#include <string_view>

#include "app/app.h"

namespace brisel {

// Puts the window back on the rectangle recorded for it, if one is recorded.
void reapply_placement(App& app, std::string_view label);

}  // namespace brisel
