/*
 * Checks the sign-in commands as the page sees them, with the token and revoke addresses on a
 * loopback server. One test walks through a locked keyring, a code exchange and a confirmation,
 * switching keys->failure on and off between the steps.
 */
#include "app/commands/oauth.h"

#include <gtest/gtest.h>

#include "app/test_services.h"

namespace brisel {
namespace {

using testing::ScriptedAnswer;

// The program's services with Google on a loopback server.
struct OAuthCommands : testing::LoopbackServicesTest {
  void SetUp() override {
    build_services([this](ServiceSettings& settings) {
      settings.google = {server.base() + "/token", server.base() + "/revoke"};
    });
  }
};

// Arguments default to an empty object, for commands that take none.
Call call_of(std::string command, Json args = Json::object()) {
  Call call;
  call.command = std::move(command);
  call.args = std::move(args);
  return call;
}

TEST_F(OAuthCommands, AnswerAsThePageExpects) {
  keys->failure = "keyring locked";
  Call call = call_of("oauth_has_session");
  // With the keyring locked, asking for a session answers false and signing out answers null;
  // neither shows the page an error.
  EXPECT_EQ(commands::oauth_has_session(app, call).json(), false);
  EXPECT_EQ(commands::oauth_signout(app, call).json(), nullptr);

  keys->failure.reset();
  server.answer(ScriptedAnswer::json(200, R"({"access_token":"at-1","expires_in":3599,"refresh_token":"rt-secret"})"));
  Call exchange = call_of(
      "oauth_exchange", Json{{"code", "c"}, {"verifier", "v"}, {"redirectUri", "r"}, {"clientId", "i"}, {"clientSecret", "s"}});
  Reply tokens = commands::oauth_exchange(app, exchange);
  ASSERT_FALSE(tokens.is_error());
  // The refresh token came in the server's answer but must not be passed on to the page.
  EXPECT_FALSE(tokens.json().contains("refresh_token"));
  EXPECT_EQ(server.requests().at(0).target, "/token");

  // The lock returns after the exchange, so that confirming is the step that meets it; unlike the
  // two commands above, it reports the keyring's text.
  keys->failure = "keyring locked";
  Reply confirmed = commands::oauth_confirm(app, call_of("oauth_confirm", Json{{"keep", true}}));
  ASSERT_TRUE(confirmed.is_error());
  EXPECT_EQ(confirmed.error_text(), "keyring locked");
}

}  // namespace
}  // namespace brisel
