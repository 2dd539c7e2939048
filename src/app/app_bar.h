#pragma once
#include <mutex>

namespace brisel {

// Whether a reservation of a screen edge for the panel is held.
struct AppBarState {
  std::mutex mutex;
  bool registered = false;
};

// Drops the reservation, if one is held.
inline void release_app_bar(AppBarState& state) {
  std::lock_guard lock(state.mutex);
  if (state.registered) state.registered = false;
}

}  // namespace brisel
