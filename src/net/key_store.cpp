/*
 * Reads, writes and removes secrets through libsecret's blocking calls, finding each entry by its
 * service and account. All three operations share the schema built in the constructor, and hand
 * their failures to error_text, which logs the keyring's message, frees the error and returns a
 * sentence for the user. Each call may wait on the keyring, including while it asks the user to
 * unlock it.
 */
#include "net/key_store.h"

#include <gio/gio.h>
#include <libsecret/secret.h>

#include <cstring>

#include "platform/log.h"

namespace brisel::net {

namespace {

// No Secret Service answers: no session bus, or nothing owns or can start the
// service's name on it.
bool no_service(const GError* error) {
  // Every GIO error except a cancellation counts as no service, since GIO reports a bus that
  // cannot be reached in this domain. The error must not be null.
  if (error->domain == G_IO_ERROR) return error->code != G_IO_ERROR_CANCELLED;
  if (error->domain != G_DBUS_ERROR) return false;
  switch (error->code) {
    case G_DBUS_ERROR_SERVICE_UNKNOWN:
    case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
    case G_DBUS_ERROR_NO_SERVER:
    case G_DBUS_ERROR_SPAWN_EXEC_FAILED:
    case G_DBUS_ERROR_SPAWN_FORK_FAILED:
    case G_DBUS_ERROR_SPAWN_CHILD_EXITED:
    case G_DBUS_ERROR_SPAWN_CHILD_SIGNALED:
    case G_DBUS_ERROR_SPAWN_FAILED:
    case G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND:
    case G_DBUS_ERROR_SPAWN_SERVICE_INVALID:
    case G_DBUS_ERROR_SPAWN_FILE_INVALID:
    case G_DBUS_ERROR_SPAWN_NO_MEMORY:
      return true;
    default:
      return false;
  }
}

// Takes the error and answers what the user reads; the keyring's own text
// (English, from the bus) goes to the log.
std::string error_text(GError* error) {
  std::string text;
  if (!error) {
    text = "El llavero del sistema no respondió. Volvé a probar.";
  } else if (no_service(error)) {
    text = "Ningún llavero responde en este escritorio. Instalá o iniciá uno (GNOME Keyring o KWallet) y volvé a "
           "probar. Brisel no guarda claves sin cifrar.";
  } else if ((error->domain == SECRET_ERROR && error->code == SECRET_ERROR_IS_LOCKED) ||
             g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    // A cancellation, which no_service leaves out on purpose, is answered like a locked keyring.
    text = "El llavero del sistema está bloqueado. Desbloquealo y volvé a probar.";
  } else {
    text = "El llavero del sistema no respondió. Volvé a probar.";
  }
  if (error && error->message) log_line(std::string("llavero: ") + error->message);
  // Frees the error but clears only this function's copy of the pointer, so callers must not touch
  // theirs afterwards.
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
  // The schema borrows this text, so service_ must not change while the store lives. The deleted
  // copy operations also rule out moves, which could leave the pointer dangling.
  s.name = service_.c_str();
  s.flags = SECRET_SCHEMA_NONE;
  s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
  s.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
  // The null name marks the end of the attributes.
  s.attributes[2] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
}

SecretServiceKeyStore::~SecretServiceKeyStore() = default;

Result<std::optional<std::string>> SecretServiceKeyStore::read(std::string_view account) {
  // A string_view need not end in a zero byte, which the C call requires.
  std::string name(account);
  GError* error = nullptr;
  gchar* secret = secret_password_lookup_sync(&schema_->value, nullptr, &error, "service", service_.c_str(), "account",
                                              name.c_str(), nullptr);
  if (error) {
    if (secret) secret_password_free(secret);
    return std::unexpected(error_text(error));
  }
  // Null without an error means that no entry matches, which is a success with an empty optional.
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
  // Wipes the local copy before the result is checked, so a failed write clears it too. A plain
  // memset just before destruction could be optimised away. The caller's own text is left
  // untouched.
  explicit_bzero(value.data(), value.size());
  // A refusal without an error passes null, for which error_text has a general sentence.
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
