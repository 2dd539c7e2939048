#pragma once
// What the store, start-at-login, global-shortcut and update commands work
// on; main.cpp builds it, tests build theirs over folders of their own.
#include <filesystem>
#include <string>

#include "app/commands/shortcuts.h"
#include "app/commands/updater.h"
#include "platform/autostart.h"
#include "platform/host.h"
#include "store/store_files.h"
#include "updater/updater.h"

namespace brisel {

struct Services {
  // `data_dir` holds the page's store files; `autostart_dir` the login entry
  // that runs `executable`.
  Services(Host& host, std::filesystem::path data_dir, std::filesystem::path autostart_dir, std::string executable,
           updater::UpdaterSettings updater_settings, StoreFiles::Clock store_clock = [] { return std::time(nullptr); })
      : store(std::move(data_dir), std::move(store_clock)),
        autostart(std::move(autostart_dir), std::move(executable)),
        shortcuts(host),
        updater(host, std::move(updater_settings)) {}

  StoreFiles store;
  Autostart autostart;
  GlobalShortcuts shortcuts;
  UpdaterPlugin updater;
};

}  // namespace brisel
