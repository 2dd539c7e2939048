#pragma once
// The five windows the program creates at start.
#include <array>
#include <span>
#include <string_view>

namespace brisel {

// The windows' labels, as the page and the program name them.
namespace window_label {
inline constexpr std::string_view main = "main";
inline constexpr std::string_view quick = "quick";
inline constexpr std::string_view popup = "popup";
inline constexpr std::string_view island = "island";
inline constexpr std::string_view toasts = "toasts";
inline constexpr std::array all{main, quick, popup, island, toasts};
}  // namespace window_label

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
