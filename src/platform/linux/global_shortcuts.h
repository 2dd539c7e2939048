#pragma once
// Global shortcuts as X11 key grabs. A key another program holds cannot be
// grabbed and is reported as a failure.
#include <map>
#include <string>
#include <string_view>

#include "ipc/call.h"

namespace brisel {

class GtkShell;

class GlobalShortcuts {
 public:
  explicit GlobalShortcuts(GtkShell& shell);
  ~GlobalShortcuts();
  Reply command(std::string_view command, const Json& args, const std::string& window);

 private:
  struct Binding {
    GlobalShortcuts* owner;
    std::string accelerator;  // as the page wrote it
    std::string grab;         // as the grabber reads it
    std::string window;       // who hears it
  };
  Reply register_one(const std::string& accelerator, const std::string& window);
  void unregister_one(const std::string& accelerator);
  static void on_key(const char* keystring, void* data);

  GtkShell& shell_;
  std::map<std::string, Binding*> bindings_;  // by accelerator
};

}  // namespace brisel
