/*
 * Hands out claims as locked mutexes, one per component name. The map's guard is held only during
 * the lookup, so waiting on one component does not hold up claims on another.
 */
#include "speech/download/install_claim.h"

namespace brisel::speech {

std::mutex& InstallClaims::component_mutex(std::string_view component) {
  std::lock_guard lock(guard_);
  auto it = mutexes_.find(component);
  if (it == mutexes_.end()) it = mutexes_.emplace(std::string(component), std::make_unique<std::mutex>()).first;
  // The reference outlives the guard because entries are not erased and each mutex has its own
  // allocation.
  return *it->second;
}

InstallClaim InstallClaims::wait_for(std::string_view component) {
  return InstallClaim(std::unique_lock(component_mutex(component)));
}

std::optional<InstallClaim> InstallClaims::try_take(std::string_view component) {
  std::unique_lock lock(component_mutex(component), std::try_to_lock);
  if (!lock.owns_lock()) return std::nullopt;
  return InstallClaim(std::move(lock));
}

}  // namespace brisel::speech
