#pragma once
// The five windows the program creates at start.
#include <span>
#include <string_view>

namespace brisel {

// Sizes are logical pixels. Every window also starts hidden, transparent,
// undecorated, not resizable, without shadow and without focus; the placement
// code decides every position.
struct WindowConfig {
  std::string_view label, url, title;
  double width, height;
  bool centered, focusable, always_on_top, skip_taskbar, file_drop;
};

// In creation order: main, quick, popup, island, toasts.
std::span<const WindowConfig> window_configs();

}  // namespace brisel
