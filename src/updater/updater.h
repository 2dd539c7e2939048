#pragma once
// The updater: finds a newer version in the manifest, downloads its package,
// checks its signature against the configured key before anything is
// written, and swaps the installed tree. One instance per program.
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ipc/result.h"
#include "updater/fetch.h"
#include "updater/install.h"
#include "updater/manifest.h"

namespace brisel::updater {

struct UpdaterSettings {
  std::vector<std::string> endpoints;  // manifest addresses, tried in order
  std::string pubkey;                  // minisign public key (see parse_public_key)
  std::string current_version;
  std::filesystem::path executable;    // the running program
  std::string platform = platform_key();
};

class Updater {
 public:
  explicit Updater(UpdaterSettings settings) : settings_(std::move(settings)) {}

  // The newer version on offer, or nothing when this one is the latest. Removes
  // first what installs cut off while unpacking left beside the tree.
  Result<std::optional<UpdateInfo>> check(std::chrono::milliseconds timeout);
  // Downloads the package of the last version found and verifies it; it is kept in memory.
  Result<void> download(const FetchProgress& progress);
  // Installs the verified package; answers the new program with the lock of
  // its trial. The replaced tree stays beside it until the new program confirms.
  Result<Installed> install();
  // This start tries a new version: `watch` is held until it has started.
  void keep_watch(TrialWatch watch);
  // This program has started: its trial ends and the tree an update replaced goes.
  void confirm_started();

 private:
  std::mutex mutex_;          // guards pending_ and package_
  std::mutex install_mutex_;  // one install or clean-up of the folders beside the tree at a time
  UpdaterSettings settings_;
  std::optional<UpdateInfo> pending_;
  std::optional<std::string> package_;  // verified bytes of pending_
  TrialWatch start_watch_;              // guarded by install_mutex_
};

}  // namespace brisel::updater
