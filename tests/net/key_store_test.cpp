/*
 * Tests SecretServiceKeyStore against a session bus and keyring started for the purpose, alone and
 * beneath AiClient and GoogleSession. Each test hands its scenario to in_own_process, which runs
 * it in a child process; run_then_exit collects the failed assertions there and turns them into
 * stderr text and an exit code for the parent. Inside a scenario the bus comes first, because the
 * store has to find it through the environment. The last two tests take away the keyring or the
 * bus and expect every operation to fail with the same text.
 */
#include "net/key_store.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "ai/client.h"
#include "net/loopback_server.h"
#include "net/private_keyring.h"
#include "oauth/session.h"

namespace brisel::net {
namespace {

using testing::PrivateKeyring;

// "missing", the secret found, or "error: " and the failure.
std::string lookup(KeyStore& store, std::string_view account) {
  // The outer result tells whether the keyring answered; the optional inside tells whether it had
  // an entry. Keeping the two apart lets tests compare one string.
  auto r = store.read(account);
  if (!r) return "error: " + r.error();
  return r->value_or("missing");
}

// Runs `scenario`, tells its failures on stderr (which the parent shows) and
// ends the process: 0 when nothing failed.
template <class F>
[[noreturn]] void run_then_exit(F& scenario) {
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
    // A failed ASSERT only returns from the scenario, so control still comes back here to report
    // it. The scenario's locals, the keyring among them, are destroyed before the process exits.
    scenario();
  }
  // The reporter's scope has ended by now, so the list is complete.
  for (int i = 0; i < failures.size(); ++i) {
    const ::testing::TestPartResult& f = failures.GetTestPartResult(i);
    std::fprintf(stderr, "%s:%d: %s\n", f.file_name() ? f.file_name() : "?", f.line_number(), f.message());
  }
  // _Exit skips static destructors and exit handlers, so no cleanup can alter the result.
  std::_Exit(failures.size() == 0 ? 0 : 1);
}

// Runs `scenario` in a process of its own (the test program started again for
// this test alone): a process keeps its session bus connection for good.
template <class F>
void in_own_process(F scenario) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Passes only when the child exits with 0, that is, when no assertion failed in it.
  EXPECT_EXIT(run_then_exit(scenario), ::testing::ExitedWithCode(0), "");
}

std::unique_ptr<PrivateKeyring> start(bool with_keyring) {
  auto started = PrivateKeyring::start(with_keyring);
  EXPECT_TRUE(started) << (started ? "" : started.error());
  return started ? std::move(*started) : nullptr;
}

TEST(SecretServiceKeyStore, StoresFindsReplacesAndRemoves) {
  in_own_process([] {
    auto keyring = start(true);
    ASSERT_TRUE(keyring);
    SecretServiceKeyStore store("app.brisel.test");

    EXPECT_EQ(lookup(store, "ai-openai"), "missing");
    ASSERT_TRUE(store.write("ai-openai", "sk-first"));
    // A second write to the same account replaces the first, and the non-ASCII letters must come
    // back unchanged.
    ASSERT_TRUE(store.write("ai-openai", "sk-ñandú"));
    ASSERT_TRUE(store.write("ai-gemini", "g"));
    EXPECT_EQ(lookup(store, "ai-openai"), "sk-ñandú");
    // The same account under another service name is a separate entry, so it is not found.
    EXPECT_EQ(lookup(*std::make_unique<SecretServiceKeyStore>("app.brisel.other"), "ai-openai"), "missing");

    ASSERT_TRUE(store.remove("ai-openai"));
    EXPECT_EQ(lookup(store, "ai-openai"), "missing");
    EXPECT_TRUE(store.remove("ai-openai"));  // missing counts as success
    EXPECT_EQ(lookup(store, "ai-gemini"), "g");
  });
}

TEST(SecretServiceKeyStore, ConnectingKeepsTheKeyInTheKeyring) {
  in_own_process([] {
    auto keyring = start(true);
    ASSERT_TRUE(keyring);
    testing::LoopbackServer server;
    server.answer(testing::ScriptedAnswer::json(200, R"({"data":[{"id":"m"}]})"));
    SecretServiceKeyStore store("app.brisel.test");
    SharedHttpClient agent{HttpClientSettings{}};
    ai::AiClient client(agent, store, ai::ServiceAddresses{.gemini = "", .anthropic = "", .openai = server.base()});

    // The spaces around the key are trimmed before it is stored: " sk-9 " is read back as "sk-9".
    auto connected = client.verify_and_store_key("openai", " sk-9 ", std::nullopt);
    ASSERT_TRUE(connected) << connected.error();
    EXPECT_EQ(lookup(store, "ai-openai"), "sk-9");
    EXPECT_EQ(client.load_provider_key("openai"), "sk-9");
    ASSERT_TRUE(client.forget_key("openai"));
    // Once the key is forgotten, the missing entry becomes the error NO_KEY at this level.
    EXPECT_EQ(client.load_provider_key("openai").error(), "NO_KEY");
  });
}

TEST(SecretServiceKeyStore, AConfirmedSignInKeepsTheRefreshTokenInTheKeyringUntilSignOut) {
  in_own_process([] {
    auto keyring = start(true);
    ASSERT_TRUE(keyring);
    testing::LoopbackServer server;
    server.answer(testing::ScriptedAnswer::json(200, R"({"access_token":"a","expires_in":60,"refresh_token":"1//rt"})"));
    SecretServiceKeyStore store("app.brisel.test");
    oauth::GoogleSession session(store, {server.base() + "/token", server.base() + "/revoke"});

    // The exchange alone stores nothing: the refresh token waits for confirm(true), and until then
    // there is no session.
    ASSERT_TRUE(session.exchange_code("c", "v", "r", "i", "s"));
    EXPECT_EQ(lookup(store, "google-refresh-token"), "missing");
    EXPECT_FALSE(session.has_session());
    ASSERT_TRUE(session.confirm(true));
    EXPECT_EQ(lookup(store, "google-refresh-token"), "1//rt");
    EXPECT_TRUE(session.has_session());

    session.sign_out();
    // The token is sent form-encoded, each slash as %2F, so "1//rt" becomes "1%2F%2Frt". This
    // request is the last one the server saw.
    EXPECT_EQ(server.requests().back().body, "token=1%2F%2Frt");
    EXPECT_EQ(lookup(store, "google-refresh-token"), "missing");
  });
}

// A missing service is a failure, never a missing entry.
void expect_every_call_fails() {
  SecretServiceKeyStore store("app.brisel.test");
  // The user reads why in Spanish and what to do; the bus's English text stays in the log.
  const std::string why =
      "Ningún llavero responde en este escritorio. Instalá o iniciá uno (GNOME Keyring o KWallet) y volvé a probar. "
      "Brisel no guarda claves sin cifrar.";
  EXPECT_EQ(lookup(store, "ai-openai"), "error: " + why);
  auto written = store.write("ai-openai", "sk-never");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(), why);
  auto removed = store.remove("ai-openai");
  ASSERT_FALSE(removed);
  EXPECT_EQ(removed.error(), why);
}

TEST(SecretServiceKeyStore, ABusWithoutAKeyringFails) {
  in_own_process([] {
    // The bus runs but nothing on it offers the secret service, so connecting works and the calls
    // still fail.
    auto bus = start(false);
    ASSERT_TRUE(bus);
    expect_every_call_fails();
  });
}

TEST(SecretServiceKeyStore, NoBusFails) {
  in_own_process([] {
    // The address points at a socket path that does not exist, so even the connection to the bus
    // fails. It is set before the store is built.
    testing::ScopedEnv no_bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brisel-bus");
    expect_every_call_fails();
  });
}

}  // namespace
}  // namespace brisel::net
