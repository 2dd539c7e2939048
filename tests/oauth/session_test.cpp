/*
 * Runs GoogleSession against a scripted loopback server and a fake key store, then checks the
 * requests sent, the answers given and the entries stored. The refresh token is what the tests
 * follow: exchange_code holds it back, confirm(true) stores it, and refresh_session and sign_out
 * use the stored one. The JSON answers are compared whole, so a token slipping into them would
 * fail the test. Each call that reaches the server needs an answer scripted beforehand.
 */
#include "oauth/session.h"

#include <gtest/gtest.h>

#include "net/fake_key_store.h"
#include "net/loopback_server.h"

namespace brisel::oauth {
namespace {

using testing::FakeKeyStore;
using testing::LoopbackServer;
using testing::ScriptedAnswer;

// `session` is built from the server's address and the key store, so it must stay below them.
// GoogleTest makes a new fixture for each test, so no token or request carries over.
struct SessionTest : ::testing::Test {
  LoopbackServer server;
  FakeKeyStore keys;
  GoogleSession session{keys, GoogleEndpoints{server.base() + "/token", server.base() + "/revoke"}};

  // Success turns into "ok", so a call that should have failed shows up as a plain text mismatch.
  std::string exchange_error() {
    auto r = session.exchange_code("c", "v", "http://127.0.0.1:1", "id", "secret");
    return r ? "ok" : r.error();
  }
  std::string refresh_error() {
    auto r = session.refresh_session("id", "secret");
    return r ? "ok" : r.error();
  }
};

// Has more fields than callers may see: refresh_token and token_type are both missing from the
// answer expected below.
constexpr const char* kFull =
    R"({"access_token":"at-1","expires_in":3599,"refresh_token":"rt-secret","id_token":"idt","scope":"openid email","token_type":"Bearer"})";

TEST_F(SessionTest, ExchangeSendsTheFormAndKeepsTheRefreshTokenOutOfTheAnswer) {
  server.answer(ScriptedAnswer::json(200, kFull));
  // The code has three characters that form encoding changes: the slash becomes %2F, the space +
  // and the plus %2B.
  auto tokens = session.exchange_code("4/a b+c", "verif-ier", "http://127.0.0.1:5123", "cid.apps", "GOCSPX-s");
  ASSERT_TRUE(tokens) << tokens.error();
  EXPECT_EQ(tokens->dump(), R"({"access_token":"at-1","expires_in":3599,"id_token":"idt","scope":"openid email"})");

  auto seen = server.requests().at(0);
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.target, "/token");
  EXPECT_EQ(seen.header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen.body,
            "code=4%2Fa+b%2Bc&client_id=cid.apps&client_secret=GOCSPX-s&redirect_uri=http%3A%2F%2F127.0.0.1%3A5123"
            "&grant_type=authorization_code&code_verifier=verif-ier");
  EXPECT_TRUE(keys.entries.empty());  // nothing stored before the page confirms

  ASSERT_TRUE(session.confirm(true));
  EXPECT_EQ(keys.entries.at("google-refresh-token"), "rt-secret");
  // The first confirm used up the held token, so a second one has nothing to store and fails.
  auto again = session.confirm(true);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error(), kNoRefreshToken);
}

TEST_F(SessionTest, ConfirmWithoutKeepOrWithoutARefreshTokenStoresNothing) {
  // An entry from an earlier sign-in makes both an overwrite and a removal visible.
  keys.entries["google-refresh-token"] = "older";
  server.answer(ScriptedAnswer::json(200, kFull));
  ASSERT_TRUE(session.exchange_code("c", "v", "r", "i", "s"));
  // Declining to keep the session is a success, not an error, and leaves the earlier entry alone.
  ASSERT_TRUE(session.confirm(false));
  EXPECT_EQ(keys.entries.at("google-refresh-token"), "older");

  // This answer has no refresh token, and the one from the first exchange is no longer held, so
  // confirm(true) fails. Fields missing from the answer are left out of the result too.
  server.answer(ScriptedAnswer::json(200, R"({"access_token":"a","expires_in":10})"));
  auto tokens = session.exchange_code("c", "v", "r", "i", "s");
  ASSERT_TRUE(tokens);
  EXPECT_EQ(tokens->dump(), R"({"access_token":"a","expires_in":10})");
  EXPECT_EQ(session.confirm(true).error(), kNoRefreshToken);
  EXPECT_EQ(keys.entries.at("google-refresh-token"), "older");
}

TEST_F(SessionTest, TokenEndpointFailures) {
  struct Case {
    ScriptedAnswer answer;
    std::string expected;  // a prefix of the error
  };
  // A 200 status is not enough: the body must be a JSON object with an access_token. Only a prefix
  // is compared, as with the closed connection, where further text follows the colon.
  std::vector<Case> cases{
      {ScriptedAnswer::json(400, R"({"error":"invalid_grant"})"), "SESSION_EXPIRED"},
      {ScriptedAnswer::text(500, "boom"), "Google respondió 500: boom"},
      {ScriptedAnswer::json(200, R"({"expires_in":1})"), "La respuesta de Google no trae access_token"},
      {ScriptedAnswer::json(200, "[1]"), "La respuesta de Google no es un objeto JSON"},
      {ScriptedAnswer::close(), "Sin conexión con Google: "},
  };
  for (const auto& c : cases) {
    server.answer(c.answer);
    std::string error = exchange_error();
    EXPECT_TRUE(error.starts_with(c.expected)) << error;
  }
}

TEST_F(SessionTest, RefreshUsesTheStoredTokenAndNeverPassesOnANewOne) {
  // Without a stored token the refresh fails before any request is made.
  EXPECT_EQ(refresh_error(), "NO_SESSION");
  EXPECT_EQ(server.requests().size(), 0u);

  keys.entries["google-refresh-token"] = "rt/1";
  server.answer(ScriptedAnswer::json(200, R"({"access_token":"a2","expires_in":3600,"refresh_token":"rt-new"})"));
  auto tokens = session.refresh_session("cid", "sec");
  ASSERT_TRUE(tokens) << tokens.error();
  EXPECT_EQ(tokens->dump(), R"({"access_token":"a2","expires_in":3600})");
  EXPECT_EQ(server.requests().at(0).body, "refresh_token=rt%2F1&client_id=cid&client_secret=sec&grant_type=refresh_token");
  // The rt-new of the answer was neither returned nor stored; the old token stays in use.
  EXPECT_EQ(keys.entries.at("google-refresh-token"), "rt/1");

  // An error body that echoes the token never carries it into the error text.
  server.answer(ScriptedAnswer::text(500, "bad token rt/1 here"));
  std::string error = refresh_error();
  EXPECT_TRUE(error.starts_with("Google respondió 500: ")) << error;
  EXPECT_EQ(error.find("rt/1"), std::string::npos) << error;
  // A 500 may pass, so the stored token survives it; the invalid_grant below means the token is
  // finished and removes it.
  EXPECT_EQ(keys.entries.at("google-refresh-token"), "rt/1");

  server.answer(ScriptedAnswer::json(400, R"({"error":"invalid_grant","error_description":"Token has been expired"})"));
  EXPECT_EQ(refresh_error(), "SESSION_EXPIRED");
  EXPECT_FALSE(keys.entries.contains("google-refresh-token"));
  EXPECT_FALSE(session.has_session());
}

TEST_F(SessionTest, SignOutRevokesTheStoredTokenOnlyWhenThereIsOne) {
  // With nothing stored there is nothing to revoke, so no request goes out.
  session.sign_out();
  EXPECT_EQ(server.requests().size(), 0u);

  keys.entries["google-refresh-token"] = "rt 2";
  EXPECT_TRUE(session.has_session());
  server.answer(ScriptedAnswer::text(503, "down"));  // the revocation's outcome does not matter
  session.sign_out();
  auto seen = server.requests().at(0);
  EXPECT_EQ(seen.target, "/revoke");
  EXPECT_EQ(seen.body, "token=rt+2");
  // The entry is gone although the server answered 503.
  EXPECT_FALSE(session.has_session());
}

}  // namespace
}  // namespace brisel::oauth
