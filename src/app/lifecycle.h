#pragma once
// Native reactions to what happens to the program from outside the page.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "platform/shell_handlers.h"

namespace brisel {

void show_main_window(App& app);
void emit_tray_event(App& app, std::string_view payload);

void on_second_instance(App& app, const std::vector<std::string>& args, const std::string& cwd);
void handle_tray_menu_event(App& app, std::string_view id);
void handle_tray_icon_event(App& app, const TrayIconEvent& event);

// Returns true when the window event must be prevented (a close request).
bool handle_window_event(App& app, std::string_view label, WindowEvent event);

// Hides the popup when it is visible and tells the page.
void close_popup(App& app);

// How long a quit waits for the main page to save.
inline constexpr std::chrono::milliseconds QUIT_GRACE{2000};

// Asks the main page to save, then ends the program (at the page's answer or after QUIT_GRACE).
void quit_application(App& app);

}  // namespace brisel
