#pragma once
// The events native code sends to the page.
#include <array>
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
// To one window: it gained (true) or lost (false) the focus.
inline constexpr std::string_view focus = "shell:focus";
// A compositing manager started or stopped: {composited}.
inline constexpr std::string_view composited = "shell:composited";
// To the window that registered it: a global shortcut was pressed.
inline constexpr std::string_view shortcut = "shell:shortcut";
inline constexpr std::string_view updater_progress = "updater:progress";

inline constexpr std::array all{tray,           deep_link,       island_near, island_leave, displays_changed,
                                popup_closed,   oauth_callback,  vosk_progress, voices_progress, quitting,
                                focus,          composited,      shortcut,    updater_progress};

}  // namespace brisel::events
