#pragma once
// A private D-Bus session with its own unlocked GNOME Keyring, for tests of
// the Secret Service. The calling process is pointed at that bus for the
// keyring's lifetime. A process keeps its first session bus connection even
// after that bus is gone, so use one keyring per process.
#include <glib.h>

#include <expected>
#include <memory>
#include <optional>
#include <string>

#include "ipc/result.h"
#include "platform/temp_dir.h"

namespace brisel::testing {

class PrivateKeyring {
 public:
  // A bus only, when `with_keyring` is false: there is then no Secret Service.
  static Result<std::unique_ptr<PrivateKeyring>> start(bool with_keyring);
  ~PrivateKeyring();
  PrivateKeyring(const PrivateKeyring&) = delete;
  PrivateKeyring& operator=(const PrivateKeyring&) = delete;

  const std::string& bus_address() const { return address_; }

 private:
  PrivateKeyring() = default;
  Result<void> start_bus();
  Result<void> start_keyring();

  TempDir dir_;
  GPid bus_pid_ = 0;
  GPid keyring_pid_ = 0;
  std::string address_;
  std::optional<ScopedEnv> bus_env_;
};

}  // namespace brisel::testing
