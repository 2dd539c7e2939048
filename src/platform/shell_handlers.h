#pragma once
// What the desktop backend hands to the program: the page's calls and what
// happens to the windows, the tray, the session and the screen. main.cpp sets
// each handler; the backend knows the program only through them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/call.h"

namespace brisel {

struct TrayIconEvent {
  enum class Kind { Click, DoubleClick, Enter, Move, Leave } kind = Kind::Click;
  enum class Button { Primary, Secondary, Middle } button = Button::Primary;
  enum class State { Down, Up } state = State::Up;
};

enum class WindowEvent { CloseRequested, FocusLost, FocusGained, ScaleChanged, Other };

struct ShellHandlers {
  // A call from a page; answered through call.answer, now or later.
  std::function<void(Call& call)> call;
  // Returns true when the event must be prevented (a close request).
  std::function<bool(std::string_view label, WindowEvent event)> window_event;
  // Another launch handed over its arguments and working folder.
  std::function<void(const std::vector<std::string>& args, const std::string& cwd)> second_instance;
  std::function<void(std::string_view id)> tray_menu;
  std::function<void(const TrayIconEvent& event)> tray_icon;
  // The session ends, Control-C or a closed terminal: quit as the tray's item does.
  std::function<void()> quit;
  // The screen's monitors or their sizes changed.
  std::function<void()> displays_changed;
};

}  // namespace brisel
