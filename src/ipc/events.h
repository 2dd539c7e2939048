#pragma once
// The events native code sends to the page.
#include <string_view>

namespace brisel::events {

inline constexpr std::string_view tray = "tray";
inline constexpr std::string_view deep_link = "deep-link";
inline constexpr std::string_view island_near = "island-near";
inline constexpr std::string_view island_leave = "island-leave";
inline constexpr std::string_view displays_changed = "displays-changed";
inline constexpr std::string_view popup_closed = "popup-closed";
inline constexpr std::string_view oauth_callback = "oauth-callback";
inline constexpr std::string_view vosk_progress = "vosk-progress";
inline constexpr std::string_view voices_progress = "voices-progress";
// Asks the main page to save what it has not saved yet and call quit_app again.
inline constexpr std::string_view quitting = "quitting";

}  // namespace brisel::events
