/*
 * Runs a Google sign-in from code exchange to sign-out by posting url-encoded forms and turning
 * the JSON answers into a page form. The refresh token never enters that form: exchange_code parks
 * it in pending_, and confirm moves it to the keychain or drops it. From then on the keychain
 * entry is the session that refresh_session, has_session and sign_out work from. An exchange must
 * therefore come before confirm(true), and pending_mutex_ guards only the parked token, never a
 * network or keychain call.
 */
#include "oauth/session.h"


#include "ai/text.h"
#include "net/http_client.h"
#include "oauth/endpoints.h"

namespace brisel::oauth {

namespace {

constexpr std::uint64_t kTimeoutSeconds = 25;
// token_request returns this exact text and refresh_session compares against it to decide whether
// to forget the stored token, so other failures must not reuse it.
constexpr std::string_view kSessionExpired = "SESSION_EXPIRED";

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

void append_encoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // The bytes must be unsigned: a negative char would shift to a negative index into kHex.
  for (unsigned char c : text) {
    if (unreserved(c)) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      // Works byte by byte, so a UTF-8 letter becomes several escapes: 0xC3 gives 12 and 3,
      // written "%C3".
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

// oauth_http_agent: a client of its own for every call, nothing pooled between calls.
Result<std::unique_ptr<net::HttpClient>> oauth_http_agent() {
  return net::HttpClient::create(net::HttpClientSettings{});
}

net::HttpRequest form_post(const std::string& url, const Form& fields) {
  net::HttpRequest request;
  request.method = net::HttpRequest::Method::Post;
  request.url = url;
  request.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
  request.body = form_body(fields);
  request.timeout_seconds = kTimeoutSeconds;
  return request;
}

}  // namespace

GoogleEndpoints GoogleEndpoints::from_build() {
  return {std::string(build::google_token_url), std::string(build::google_revoke_url)};
}

std::string form_body(const Form& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // The "=" added for each field makes the body non-empty after the first one, even if its name
    // and value are empty. {"a", "b c"}, {"d", "é"} gives "a=b+c&d=%C3%A9".
    if (!body.empty()) body += '&';
    append_encoded(body, name);
    body += '=';
    append_encoded(body, value);
  }
  return body;
}

Result<TokenAnswer> read_tokens(const std::string& body) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // check turns into an error.
  Json json = Json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::unexpected("La respuesta de Google no es un objeto JSON");
  auto access = json.find("access_token");
  if (access == json.end() || !access->is_string())
    return std::unexpected("La respuesta de Google no trae access_token");
  auto expires = json.find("expires_in");
  // Only a non-negative JSON integer passes: 3599 does, while "3599" in quotes, -1 and 3599.5 are
  // refused.
  if (expires == json.end() || !expires->is_number_unsigned())
    return std::unexpected("La respuesta de Google no trae expires_in");
  // Tells three cases apart: an absent member is an empty optional, a string is its value, and
  // anything else, null included, is an error.
  auto optional_text = [&](const char* name) -> Result<std::optional<std::string>> {
    auto it = json.find(name);
    if (it == json.end()) return std::optional<std::string>{};
    if (!it->is_string()) return std::unexpected(std::string("La respuesta de Google trae ") + name + " sin texto");
    return std::optional<std::string>{it->get<std::string>()};
  };
  auto refresh = optional_text("refresh_token");
  auto id_token = optional_text("id_token");
  auto scope = optional_text("scope");
  // The outer result must be checked before the code below dereferences it; the inner optional may
  // still be empty.
  for (const auto* read : {&refresh, &id_token, &scope})
    if (!*read) return std::unexpected(read->error());

  // Json writes members in name order, which is the order of the page form.
  Json page = Json::object();
  page["access_token"] = *access;
  page["expires_in"] = *expires;
  if (*id_token) page["id_token"] = **id_token;
  if (*scope) page["scope"] = **scope;
  return TokenAnswer{std::move(page), *refresh};
}

// token_request. `secret` (a refresh token being sent) is masked in every error text.
Result<TokenAnswer> GoogleSession::token_request(const Form& fields, const std::string& secret) {
  auto agent = oauth_http_agent();
  if (!agent) return std::unexpected(agent.error());
  auto answer = (*agent)->send(form_post(endpoints_.token_url, fields));
  if (!answer) {
    if (auto* transport = std::get_if<net::TransportFailure>(&answer.error()))
      return std::unexpected(ai::redact("Sin conexión con Google: " + transport->text, secret));
    const auto& status = std::get<net::StatusFailure>(answer.error());
    // Google reports a refused grant in the body of an error status. It is mapped to the fixed
    // code before any readable text is built, so callers can compare the result exactly.
    if (status.body.find("invalid_grant") != std::string::npos) return std::unexpected(std::string(kSessionExpired));
    return std::unexpected(
        ai::redact("Google respondió " + std::to_string(status.status) + ": " + ai::valid_utf8(status.body), secret));
  }
  return read_tokens(answer->body);
}

Result<Json> GoogleSession::exchange_code(const std::string& code, const std::string& verifier,
                                          const std::string& redirect_uri,
                                          const std::string& client_id,
                                          const std::string& client_secret) {
  auto tokens = token_request({{"code", code},
                               {"client_id", client_id},
                               {"client_secret", client_secret},
                               {"redirect_uri", redirect_uri},
                               {"grant_type", "authorization_code"},
                               {"code_verifier", verifier}},
                              "");
  if (!tokens) return std::unexpected(tokens.error());
  {
    // Locked only after the request has finished, so a slow answer does not hold up confirm. The
    // assignment also replaces an earlier token when this answer brought none, so confirm cannot
    // store one from a previous exchange.
    std::lock_guard lock(pending_mutex_);
    pending_ = std::move(tokens->refresh_token);
  }
  return std::move(tokens->page);
}

// Settles the last exchange once. The swap empties pending_ under the lock, so of two concurrent
// calls only one gets the token, and a later confirm(true) fails with kNoRefreshToken until
// another exchange brings one.
Result<void> GoogleSession::confirm(bool keep) {
  std::optional<std::string> token;
  {
    std::lock_guard lock(pending_mutex_);
    token.swap(pending_);
  }
  // Declining succeeds even when nothing was pending; the token is dropped here without being
  // revoked at Google.
  if (!keep) return {};
  if (!token) return std::unexpected(std::string(kNoRefreshToken));
  if (auto written = keys_.write(kRefreshTokenAccount, *token); !written)
    return std::unexpected(ai::redact(written.error(), *token));
  return {};
}

Result<Json> GoogleSession::refresh_session(const std::string& client_id,
                                            const std::string& client_secret) {
  auto stored = keys_.read(kRefreshTokenAccount);
  // A failed keychain read and a missing entry give the same answer.
  if (!stored || !*stored) return std::unexpected("NO_SESSION");
  // Refers into `stored`, which has to outlive the request and its error texts.
  const std::string& token = **stored;
  auto tokens = token_request(
      {{"refresh_token", token}, {"client_id", client_id}, {"client_secret", client_secret}, {"grant_type", "refresh_token"}},
      token);
  if (!tokens) {
    // Only a refused grant deletes the entry. After a timeout or a server error the token may
    // still be good, so the user stays signed in.
    if (tokens.error() == kSessionExpired) (void)keys_.remove(kRefreshTokenAccount);
    return std::unexpected(tokens.error());
  }
  // A new refresh token in a refresh answer is neither stored nor passed on.
  return std::move(tokens->page);
}

bool GoogleSession::has_session() {
  auto stored = keys_.read(kRefreshTokenAccount);
  // Looks only at the keychain: a token already revoked at Google still counts until a refresh
  // fails, and a read error counts as no session.
  return stored && stored->has_value();
}

void GoogleSession::sign_out() {
  auto stored = keys_.read(kRefreshTokenAccount);
  // Revocation is best effort: its result is ignored and the local entry is removed regardless, so
  // signing out also works offline.
  if (stored && *stored) {
    if (auto agent = oauth_http_agent())
      (void)(*agent)->send(form_post(endpoints_.revoke_url, {{"token", **stored}}));
  }
  (void)keys_.remove(kRefreshTokenAccount);
}

}  // namespace brisel::oauth
