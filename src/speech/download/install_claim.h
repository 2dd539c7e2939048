#pragma once
// One install at a time per speech component (the recogniser, the voice
// engine, each voice): two installs of one component would unpack over each
// other and clear each other's folders.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace brisel::speech {

inline constexpr std::string_view kInstallRunning = "Ya se está instalando; esperá a que termine.";

class InstallClaim {
 public:
  // Waits for a running install of `component` to end, then claims it.
  static InstallClaim wait_for(std::string_view component);
  // Claims `component` only when no install of it is running.
  static std::optional<InstallClaim> try_take(std::string_view component);

 private:
  explicit InstallClaim(std::unique_lock<std::mutex> lock) : lock_(std::move(lock)) {}
  std::unique_lock<std::mutex> lock_;
};

}  // namespace brisel::speech
