#pragma once
// What the update commands work on: the updater with its progress events, and
// the program an install put in place.
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>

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
  // The new program after an install, with the lock of its trial, for the
  // relaunch; answered once.
  std::optional<updater::Installed> take_installed();
  // This start tries a new version: see Updater::keep_watch.
  void keep_watch(updater::TrialWatch watch) { updater_.keep_watch(std::move(watch)); }
  // This program has started: the tree an update replaced is removed.
  void confirm_started() { updater_.confirm_started(); }

 private:
  Host& host_;
  updater::Updater updater_;
  std::mutex mutex_;  // guards installed_
  std::optional<updater::Installed> installed_;
};

}  // namespace brisel
