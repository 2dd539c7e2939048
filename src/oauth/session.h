#pragma once
// The native half of the Google account: the code exchange, the refresh token
// held until the page confirms the sign-in and then kept in the keychain, the
// access-token refresh and the revocation at sign-out.
#include <expected>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ipc/json.h"
#include "ipc/result.h"
#include "net/key_store.h"

namespace brisel::oauth {

// Where the token and revocation requests go.
struct GoogleEndpoints {
  std::string token_url;
  std::string revoke_url;

  static GoogleEndpoints from_build();
};

// The keychain account of the stored sign-in.
inline constexpr std::string_view kRefreshTokenAccount = "google-refresh-token";
inline constexpr std::string_view kNoRefreshToken =
    "Google no devolvió el permiso para mantener la sesión. Probá de nuevo.";

using Form = std::vector<std::pair<std::string, std::string>>;

// A token answer as read from Google: the page's part and the refresh token.
struct TokenAnswer {
  Json page;  // "access_token", "expires_in", then "id_token" and "scope" when sent
  std::optional<std::string> refresh_token;
};

// application/x-www-form-urlencoded, fields in the order given.
std::string form_body(const Form& fields);

// Reads a token endpoint's success body; fails with the reader's text.
Result<TokenAnswer> read_tokens(const std::string& body);

class GoogleSession {
 public:
  GoogleSession(net::KeyStore& keys, GoogleEndpoints endpoints) : keys_(keys), endpoints_(std::move(endpoints)) {}

  // Each answers the page form of the tokens (never the refresh token) or an error text.
  Result<Json> exchange_code(const std::string& code, const std::string& verifier,
                             const std::string& redirect_uri, const std::string& client_id,
                             const std::string& client_secret);
  Result<void> confirm(bool keep);
  Result<Json> refresh_session(const std::string& client_id, const std::string& client_secret);
  bool has_session();
  // Revokes and forgets the stored grant; never fails.
  void sign_out();

 private:
  Result<TokenAnswer> token_request(const Form& fields, const std::string& secret);

  net::KeyStore& keys_;
  const GoogleEndpoints endpoints_;
  // PENDING_REFRESH_TOKEN: the refresh token between the exchange and the page's confirmation.
  std::mutex pending_mutex_;
  std::optional<std::string> pending_;
};

}  // namespace brisel::oauth
