#pragma once
// Secrets kept in the system keychain, one per account of the program's service.
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ipc/result.h"

namespace brisel::net {

class KeyStore {
 public:
  virtual ~KeyStore() = default;

  // The secret of `account`; nothing when there is no entry. A failure carries
  // a Spanish sentence for the user.
  virtual Result<std::optional<std::string>> read(std::string_view account) = 0;
  // Creates or replaces the entry.
  virtual Result<void> write(std::string_view account, std::string_view secret) = 0;
  // Removing an entry that does not exist succeeds.
  virtual Result<void> remove(std::string_view account) = 0;
};

// The Secret Service (GNOME Keyring, KWallet) over libsecret. Entries are
// generic passwords with the attributes "service" and "account".
class SecretServiceKeyStore final : public KeyStore {
 public:
  // `service` also names the entries' schema.
  explicit SecretServiceKeyStore(std::string service);
  ~SecretServiceKeyStore() override;
  SecretServiceKeyStore(const SecretServiceKeyStore&) = delete;
  SecretServiceKeyStore& operator=(const SecretServiceKeyStore&) = delete;

  Result<std::optional<std::string>> read(std::string_view account) override;
  Result<void> write(std::string_view account, std::string_view secret) override;
  Result<void> remove(std::string_view account) override;

 private:
  struct Schema;
  std::string service_;
  std::unique_ptr<Schema> schema_;
};

}  // namespace brisel::net
