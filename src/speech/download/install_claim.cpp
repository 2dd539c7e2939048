#include "speech/download/install_claim.h"

#include <map>
#include <memory>

namespace brisel::speech {

namespace {

// One mutex per component, made on first use and kept for the process.
std::mutex& component_mutex(std::string_view component) {
  static std::mutex guard;
  static std::map<std::string, std::unique_ptr<std::mutex>, std::less<>> mutexes;
  std::lock_guard lock(guard);
  auto it = mutexes.find(component);
  if (it == mutexes.end()) it = mutexes.emplace(std::string(component), std::make_unique<std::mutex>()).first;
  return *it->second;
}

}  // namespace

InstallClaim InstallClaim::wait_for(std::string_view component) {
  return InstallClaim(std::unique_lock(component_mutex(component)));
}

std::optional<InstallClaim> InstallClaim::try_take(std::string_view component) {
  std::unique_lock lock(component_mutex(component), std::try_to_lock);
  if (!lock.owns_lock()) return std::nullopt;
  return InstallClaim(std::move(lock));
}

}  // namespace brisel::speech
