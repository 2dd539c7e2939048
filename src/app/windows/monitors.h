#pragma once
// The monitor list the page sees.
#include <string_view>

#include "app/app.h"
#include "ipc/json.h"
#include "platform/screens.h"

namespace brisel {

// The monitors as seen from `window`: a JSON array of {index, name, width,
// height, primary}, sizes in logical pixels.
Result<Json> list_monitors(App& app, std::string_view window);

}  // namespace brisel
