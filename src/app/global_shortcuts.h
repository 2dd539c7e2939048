#pragma once
// Global shortcuts a page registers: a press anywhere on the desktop reaches
// the window that registered it as a "shell:shortcut" event. A key another
// program holds cannot be registered. In a Wayland session the desktop binds
// the key once the user confirms it, or refuses it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/call.h"
#include "platform/host.h"

namespace brisel {

class GlobalShortcuts {
 public:
  // A registration answers null, or this when the desktop asks the user to
  // confirm the shortcut first (a "Refused" event follows if the answer is no).
  static constexpr std::string_view kConfirm = "confirm";
  // The error of a session that lets no program set global shortcuts.
  static constexpr std::string_view kNoShortcuts = "Este escritorio no deja usar atajos globales";

  explicit GlobalShortcuts(Host& host) : host_(host) {}
  ~GlobalShortcuts();
  GlobalShortcuts(const GlobalShortcuts&) = delete;
  GlobalShortcuts& operator=(const GlobalShortcuts&) = delete;

  // All of `accelerators` for `window`, or none of them.
  Reply register_all(const std::vector<std::string>& accelerators, const std::string& window);
  void unregister(const std::string& accelerator);
  void unregister_all();
  bool is_registered(const std::string& accelerator) const { return bindings_.contains(accelerator); }

  // Before a restart: the keys are let go, so the new copy can take them, and
  // kept (with any registered meanwhile) to be taken back if this copy carries on.
  void release_keys();
  // This copy carries on: the keys are grabbed again. One the desktop no
  // longer gives is dropped, and its window hears "Refused".
  void take_back_keys();

 private:
  struct Binding {
    std::string grab;    // as the grabber reads it
    std::string window;  // who hears it
  };
  Reply register_one(const std::string& accelerator, const std::string& window);
  KeyGrab grab(const std::string& accelerator, const Binding& binding);
  void tell(const std::string& accelerator, const std::string& window, const char* state);

  Host& host_;
  std::map<std::string, Binding> bindings_;  // by accelerator, as the page wrote it
  bool released_ = false;                    // the keys are let go for a restart
};

}  // namespace brisel
