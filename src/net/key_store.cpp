#include "net/key_store.h"

#include <libsecret/secret.h>

#include <cstring>

namespace brisel::net {

namespace {

// Takes the error and returns its text.
std::string error_text(GError* error) {
  std::string text = error && error->message ? error->message : "Keychain error";
  g_clear_error(&error);
  return text;
}

}  // namespace

struct SecretServiceKeyStore::Schema {
  SecretSchema value{};
};

SecretServiceKeyStore::SecretServiceKeyStore(std::string service)
    : service_(std::move(service)), schema_(std::make_unique<Schema>()) {
  SecretSchema& s = schema_->value;
  s.name = service_.c_str();
  s.flags = SECRET_SCHEMA_NONE;
  s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
  s.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
  s.attributes[2] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
}

SecretServiceKeyStore::~SecretServiceKeyStore() = default;

Result<std::optional<std::string>> SecretServiceKeyStore::read(std::string_view account) {
  std::string name(account);
  GError* error = nullptr;
  gchar* secret = secret_password_lookup_sync(&schema_->value, nullptr, &error, "service", service_.c_str(), "account",
                                              name.c_str(), nullptr);
  if (error) {
    if (secret) secret_password_free(secret);
    return std::unexpected(error_text(error));
  }
  if (!secret) return std::optional<std::string>{};
  std::string value(secret);
  secret_password_free(secret);  // wipes the copy libsecret made
  return std::optional<std::string>{std::move(value)};
}

Result<void> SecretServiceKeyStore::write(std::string_view account, std::string_view secret) {
  std::string name(account);
  std::string value(secret);
  std::string label = service_ + " " + name;
  GError* error = nullptr;
  gboolean stored =
      secret_password_store_sync(&schema_->value, SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr,
                                 &error, "service", service_.c_str(), "account", name.c_str(), nullptr);
  explicit_bzero(value.data(), value.size());
  if (error || !stored) return std::unexpected(error_text(error));
  return {};
}

Result<void> SecretServiceKeyStore::remove(std::string_view account) {
  std::string name(account);
  GError* error = nullptr;
  secret_password_clear_sync(&schema_->value, nullptr, &error, "service", service_.c_str(), "account", name.c_str(),
                             nullptr);
  // A false result without an error means there was nothing to remove.
  if (error) return std::unexpected(error_text(error));
  return {};
}

}  // namespace brisel::net
