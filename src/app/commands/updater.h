#pragma once
// The updater plug-in the page calls: check, download (with "updater:progress"
// events), install, download_and_install. The work runs on the blocking pool.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/host.h"
#include "updater/updater.h"

namespace brisel {

class UpdaterPlugin {
 public:
  UpdaterPlugin(Host& host, updater::UpdaterSettings settings) : host_(host), updater_(std::move(settings)) {}

  // Answers through `answer` once the work is done.
  void command(std::string_view name, const Json& args, Answer answer);
  // The new program after an install, for the relaunch.
  std::optional<std::filesystem::path> installed() const;

 private:
  Reply download();
  Reply install();

  Host& host_;
  updater::Updater updater_;
  mutable std::mutex mutex_;  // guards installed_
  std::optional<std::filesystem::path> installed_;
};

}  // namespace brisel
