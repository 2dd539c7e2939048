#pragma once
// The shell's plug-ins the page calls as "plugin:<name>|<command>".
#include <map>
#include <memory>
#include <string>

#include "ipc/call.h"

namespace brisel {

class GtkShell;
class StoreFiles;
class Autostart;
class GlobalShortcuts;
class UpdaterPlugin;

class Plugins {
 public:
  explicit Plugins(GtkShell& shell);
  ~Plugins();
  // Checks the call against the permissions, then answers it.
  void route(Call& call);

 private:
  Reply run(std::string_view plugin, std::string_view command, const Call& call);
  Reply restart();

  GtkShell& shell_;
  std::unique_ptr<StoreFiles> store_;
  std::unique_ptr<Autostart> autostart_;
  std::unique_ptr<GlobalShortcuts> shortcuts_;
  std::unique_ptr<UpdaterPlugin> updater_;
};

}  // namespace brisel
