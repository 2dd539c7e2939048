#pragma once
// One install at a time per speech component (the recogniser, the voice
// engine, each voice): two installs of one component would unpack over each
// other and clear each other's folders.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace brisel::speech {

inline constexpr std::string_view kInstallRunning = "Ya se está instalando; esperá a que termine.";

// A claimed component; the claim ends with the object.
class InstallClaim {
 private:
  friend class InstallClaims;
  explicit InstallClaim(std::unique_lock<std::mutex> lock) : lock_(std::move(lock)) {}
  std::unique_lock<std::mutex> lock_;
};

// The claims of one program: one mutex per component, made on first use and
// kept while the claims live.
class InstallClaims {
 public:
  // Waits for a running install of `component` to end, then claims it.
  InstallClaim wait_for(std::string_view component);
  // Claims `component` only when no install of it is running.
  std::optional<InstallClaim> try_take(std::string_view component);

 private:
  std::mutex& component_mutex(std::string_view component);

  std::mutex guard_;  // guards mutexes_
  std::map<std::string, std::unique_ptr<std::mutex>, std::less<>> mutexes_;
};

}  // namespace brisel::speech
