#pragma once
// The update commands the page calls: check, download (with "updater:progress"
// events), install, download_and_install. Each runs on the blocking pool.
#include <filesystem>
#include <mutex>
#include <optional>

#include "app/app.h"
#include "ipc/call.h"
#include "platform/host.h"
#include "updater/updater.h"

namespace brisel {

class UpdaterPlugin {
 public:
  UpdaterPlugin(Host& host, updater::UpdaterSettings settings) : host_(host), updater_(std::move(settings)) {}

  // Asks the update servers, waiting at most `timeout`: the update found, or null.
  Reply check(std::chrono::milliseconds timeout);
  Reply download();
  Reply install();
  // The new program after an install, for the relaunch.
  std::optional<std::filesystem::path> installed() const;
  // This program has started: the tree an update replaced is removed.
  void confirm_started() { updater_.confirm_started(); }

 private:
  Host& host_;
  updater::Updater updater_;
  mutable std::mutex mutex_;  // guards installed_
  std::optional<std::filesystem::path> installed_;
};

namespace commands {

Reply updater_check(App& app, const Call& call);
Reply updater_download(App& app, const Call& call);
Reply updater_install(App& app, const Call& call);
Reply updater_download_and_install(App& app, const Call& call);

}  // namespace commands

}  // namespace brisel
