/*
 * Runs the AI client against a loopback HTTP server and checks both sides of a call: the request
 * that arrives there, and the value or error text the caller gets. A test usually scripts the next
 * answer with server.answer, calls a method of ai, then reads the recorded request. The keys
 * object plays the keychain; tests seed its entries directly, make it fail, and count its writes
 * to show when a key was stored. ModelList calls the answer reader alone, with no server. The
 * order inside a test matters, because entries and recorded requests build up as it runs.
 */
#include <gtest/gtest.h>

#include "ai/client.h"
#include "ai/error_map.h"
#include "ai/http_json.h"
#include "ai_fixture.h"

namespace brisel::ai {
namespace {

using testing::AiFixture;
using testing::LoopbackServer;
using testing::ScriptedAnswer;
using Models = std::vector<std::string>;

// Adds nothing to the shared fixture; the derived name gives these tests their own suite name in
// gtest.
struct AiConnection : AiFixture {};

// No answer is scripted here, so the test leans on the server's default reply being one that
// list_models accepts.
TEST_F(AiConnection, EachProviderListsItsModelsWithItsCredentials) {
  struct Case {
    std::string provider;
    // Counts for "custom" alone; the anthropic case passes an address that must not be used.
    std::optional<std::string> base_url;
    std::string key;
    std::string target;
    // Names are in lower case, although the client adds "Authorization" with a capital.
    std::set<std::string> headers;
  };
  // The two custom cases show how the address is built: outer spaces go, then trailing slashes,
  // then "/models" is appended, so " <base>/v1/// " asks for "/v1/models". With an empty key no
  // credential header is sent at all, not an empty one.
  const std::vector<Case> cases = {
      {"gemini", std::nullopt, "g-key", "/gem/models?pageSize=200", {"x-goog-api-key"}},
      {"anthropic", "https://ignored.example", "a-key", "/ant/models?limit=100", {"x-api-key", "anthropic-version"}},
      {"openai", std::nullopt, "o-key", "/oai/models", {"authorization"}},
      {"custom", " " + server.base() + "/v1/// ", "c-key", "/v1/models", {"authorization"}},
      {"custom", server.base() + "/v1", "", "/v1/models", {}},
  };
  for (const Case& c : cases) {
    // The request log grows across cases, so the count taken before the call is the index of this
    // case's own request.
    auto before = server.requests().size();
    ASSERT_TRUE(ai.list_models(c.provider, c.base_url, c.key)) << c.provider;
    auto seen = server.requests().at(before);
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.target, c.target);
    EXPECT_EQ(testing::extra_header_names(seen), c.headers) << c.provider;
  }
  // The fixed indices below follow the order of the cases and need exactly one request per case; a
  // new case belongs at the end.
  auto seen = server.requests();
  EXPECT_EQ(seen[0].header("x-goog-api-key"), "g-key");
  EXPECT_EQ(seen[1].header("x-api-key"), "a-key");
  EXPECT_EQ(seen[1].header("anthropic-version"), "2023-06-01");
  EXPECT_EQ(seen[2].header("authorization"), "Bearer o-key");
  EXPECT_EQ(seen[3].header("authorization"), "Bearer c-key");
  EXPECT_EQ(server.connections(), 1);  // one host, one pooled connection
}

TEST(ModelList, AnswersAreReadInTheServicesOrder) {
  // Three of the six entries survive. The embedding model lacks generateContent, the numeric name
  // is no string, and the last entry has no methods. The "models/" prefix is stripped as often as
  // it occurs, so "models/models/twice" gives "twice", and a repeated name stays repeated.
  const Json gemini = Json::parse(R"({"models":[
      {"name":"models/gemini-2.5-flash","supportedGenerationMethods":["generateContent","countTokens"]},
      {"name":"models/embedding-001","supportedGenerationMethods":["embedContent"]},
      {"name":"models/models/twice","supportedGenerationMethods":["generateContent"]},
      {"name":"models/gemini-2.5-flash","supportedGenerationMethods":["generateContent"]},
      {"name":42,"supportedGenerationMethods":["generateContent"]},
      {"name":"no-methods"}]})");
  EXPECT_EQ(read_model_list("gemini", gemini), (Models{"gemini-2.5-flash", "twice", "gemini-2.5-flash"}));

  // The other providers read "id" from "data". A numeric id, an object without id and a bare
  // string are skipped without spoiling the rest; order and duplicates stay.
  const Json data = Json::parse(R"({"data":[{"id":"b"},{"id":7},{"name":"x"},"odd",{"id":"a"},{"id":"b"}]})");
  EXPECT_EQ(read_model_list("openai", data), (Models{"b", "a", "b"}));
  EXPECT_EQ(read_model_list("anthropic", data), (Models{"b", "a", "b"}));
  // A list under the wrong member, a "data" that is no array, and a top-level array each read as
  // an empty list, not as an error.
  EXPECT_EQ(read_model_list("gemini", data), Models{});
  EXPECT_EQ(read_model_list("custom", Json::parse(R"({"data":{"id":"x"}})")), Models{});
  EXPECT_EQ(read_model_list("custom", Json::parse("[1,2]")), Models{});
}

TEST_F(AiConnection, ConnectStoresTheTrimmedKeyOnceTheServiceListsModels) {
  server.answer(ScriptedAnswer::json(200, R"({"data":[{"id":"gpt-4o"}]})"));
  // The spaces around the key must be gone both in the header sent and in the entry stored, so
  // trimming comes before either use.
  auto models = ai.verify_and_store_key("openai", " \tsk-1 \n", std::nullopt);
  ASSERT_TRUE(models) << models.error();
  EXPECT_EQ(*models, Models{"gpt-4o"});
  EXPECT_EQ(only_request().header("authorization"), "Bearer sk-1");
  EXPECT_EQ(keys.entries.at("ai-openai"), "sk-1");

  // An empty list is no failure, and the key is stored.
  server.answer(ScriptedAnswer::json(200, "{}"));
  EXPECT_EQ(ai.verify_and_store_key("gemini", "g-2", std::nullopt), Models{});
  EXPECT_EQ(keys.entries.at("ai-gemini"), "g-2");
}

TEST_F(AiConnection, AFailedConnectionLeavesThePreviousKey) {
  // Seeding entries directly does not count as a write, which lets the check for zero writes below
  // prove that the client stored nothing.
  keys.entries["ai-anthropic"] = "old";
  server.answer(ScriptedAnswer::json(401, R"({"error":{"message":"invalid x-api-key"}})"));
  EXPECT_EQ(ai.verify_and_store_key("anthropic", "new", std::nullopt).error(), "BAD_KEY: invalid x-api-key");
  EXPECT_EQ(keys.entries.at("ai-anthropic"), "old");
  EXPECT_EQ(keys.writes, 0);

  // A 200 status alone does not prove the key: the body must also parse before the old entry is
  // replaced.
  server.answer(ScriptedAnswer::text(200, "<html>not json</html>"));
  auto unreadable = ai.verify_and_store_key("anthropic", "new", std::nullopt);
  ASSERT_FALSE(unreadable);
  EXPECT_EQ(unreadable.error(), kNotJson);
  EXPECT_EQ(keys.entries.at("ai-anthropic"), "old");
}

TEST_F(AiConnection, BlankKeys) {
  EXPECT_EQ(ai.verify_and_store_key("openai", "  ", std::nullopt).error(), "Falta la clave");
  // The blank key is reported before the unknown provider, so the same name gives a different
  // error once a key is present.
  EXPECT_EQ(ai.verify_and_store_key("nobody", "", std::nullopt).error(), "Falta la clave");
  EXPECT_EQ(ai.verify_and_store_key("nobody", "k", std::nullopt).error(), "Proveedor desconocido");
  EXPECT_TRUE(server.requests().empty());

  // A keyless local service: listed without credentials, the keychain left alone.
  keys.entries["ai-custom"] = "kept";
  server.answer(ScriptedAnswer::json(200, R"({"data":[{"id":"llama"}]})"));
  EXPECT_EQ(ai.verify_and_store_key("custom", " ", server.base() + "/v1"), Models{"llama"});
  // The stored "kept" key must not be sent in place of the blank one that was given.
  EXPECT_FALSE(only_request().header("authorization"));
  EXPECT_EQ(keys.writes, 0);
  EXPECT_EQ(keys.entries.at("ai-custom"), "kept");
}

TEST_F(AiConnection, KeysWithControlCharactersAreRefused) {
  // Trimming takes space from the ends only, so the inner CR LF survives it. Sent in a header
  // value, it would end that line and begin another, hence the refusal before any request.
  EXPECT_EQ(ai.verify_and_store_key("openai", "sk-1\r\nX-Evil: 1", std::nullopt).error(), std::string(kBadKeyChars));
  // A key read back from the keychain goes through the same check, since it may not have been
  // stored by this client.
  keys.entries["ai-gemini"] = "g\nkey";
  EXPECT_EQ(ai.list_models_with_stored_key("gemini", std::nullopt).error(), std::string(kBadKeyChars));
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(keys.writes, 0);
}

TEST_F(AiConnection, KeychainFailuresPassTheirText) {
  server.answer(ScriptedAnswer::json(200, R"({"data":[{"id":"m"}]})"));
  // From here on the key store fails. The first call still lists the models and fails on the
  // write. The second shows that a failed read is not taken for an absent key, which "custom"
  // would accept.
  keys.failure = "The name org.freedesktop.secrets was not provided";
  EXPECT_EQ(ai.verify_and_store_key("openai", "sk", std::nullopt).error(), *keys.failure);
  EXPECT_EQ(ai.list_models_with_stored_key("custom", server.base()).error(), *keys.failure);
  EXPECT_EQ(ai.forget_key("openai").error(), *keys.failure);
}

TEST_F(AiConnection, ModelsWithTheStoredKey) {
  EXPECT_EQ(ai.list_models_with_stored_key("openai", std::nullopt).error(), "NO_KEY");
  // The key is looked up before the provider name is checked, so an unknown name also ends in
  // NO_KEY here.
  EXPECT_EQ(ai.list_models_with_stored_key("nobody", std::nullopt).error(), "NO_KEY");
  EXPECT_TRUE(server.requests().empty());

  server.answer(ScriptedAnswer::json(200, R"({"data":[{"id":"local"}]})"));
  // For "custom" an absent key is no error: the request goes out without credentials.
  EXPECT_EQ(ai.list_models_with_stored_key("custom", server.base()), Models{"local"});
  EXPECT_FALSE(only_request().header("authorization"));
}

TEST_F(AiConnection, ForgettingAKey) {
  keys.entries["ai-openai"] = "sk";
  EXPECT_TRUE(ai.forget_key("openai"));
  EXPECT_FALSE(keys.entries.contains("ai-openai"));
  // Forgetting is repeatable: a key already gone, or a provider that never had one, still counts
  // as success.
  EXPECT_TRUE(ai.forget_key("openai"));
  EXPECT_TRUE(ai.forget_key("never-connected"));
}

TEST_F(AiConnection, WarmingSendsOneBareRequestAndIgnoresItsOutcome) {
  // A key is stored so that the empty header set below proves warming leaves it out; the target is
  // the bare base path.
  keys.entries["ai-openai"] = "sk";
  server.answer(ScriptedAnswer::text(500, "down"));
  EXPECT_TRUE(ai.warm_connection("openai", std::nullopt));
  auto seen = only_request();
  EXPECT_EQ(seen.method, "GET");
  EXPECT_EQ(seen.target, "/oai");
  EXPECT_EQ(testing::extra_header_names(seen), std::set<std::string>{});

  // The inner scope destroys the server before the call, leaving a port number on which it no
  // longer listens. Warming still succeeds; what it does report is an unknown provider or an
  // address that is refused.
  int free_port;
  {
    LoopbackServer gone;
    free_port = gone.port();
  }
  EXPECT_TRUE(ai.warm_connection("custom", "http://127.0.0.1:" + std::to_string(free_port)));
  EXPECT_EQ(ai.warm_connection("nobody", std::nullopt).error(), "Proveedor desconocido");
  EXPECT_EQ(ai.warm_connection("custom", "http://10.0.0.1").error(), std::string(kBadBaseUrl));
}

TEST_F(AiConnection, EchoedKeysAreMaskedInEveryForm) {
  const std::string key = "sk-Pr0be/SECRET";
  for (const std::string echoed :
       {R"({"error":{"message":"Incorrect API key provided: sk-Pr0be\/SECRET"}})",
        R"({"error":{"message":"Incorrect API key provided: sk\u002dPr0be\u002fSECRET"}})",
        R"({"error":{"message":"bad key"},"url":"/v1/models?key=sk-Pr0be%2FSECRET"})",
        R"(<html>key sk-Pr0be\/SECRET or sk-Pr0be%2fSECRET</html>)"}) {
    server.answer(ScriptedAnswer::json(401, echoed));
    auto failed = ai.verify_and_store_key("openai", key, std::nullopt);
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.error().starts_with("BAD_KEY: ")) << failed.error();
    EXPECT_EQ(failed.error().find("SECRET"), std::string::npos) << failed.error();
  }
  // Also in the reader's message about an answer that is no JSON.
  server.answer(ScriptedAnswer::json(200, R"({"models": "sk-Pr0be\/SECRET)"));
  auto unread = ai.list_models("openai", std::nullopt, key);
  ASSERT_FALSE(unread);
  EXPECT_EQ(unread.error().find("SECRET"), std::string::npos) << unread.error();
}

TEST_F(AiConnection, AnswersAreCutToTheirKindsLimit) {
  // A model list over its limit is a failure, not a partial list.
  std::string huge = R"({"data":[)" + std::string(kModelListBytes, ' ') + "]}";
  server.answer(ScriptedAnswer::json(200, huge));
  auto listed = ai.list_models("openai", std::nullopt, "sk");
  ASSERT_FALSE(listed);
  EXPECT_EQ(listed.error(), "OFFLINE: 127.0.0.1:" + std::to_string(server.port()) + " respondió más de " +
                                std::to_string(kModelListBytes) + " bytes");
  // A long error answer keeps only the start of its message.
  server.answer(ScriptedAnswer::text(500, std::string(kModelListBytes + 10, 'x')));
  EXPECT_EQ(ai.list_models("openai", std::nullopt, "sk").error(),
            "HTTP 500: " + std::string(kMessageChars, 'x'));
  // A malformed answer's parser message stays short.
  server.answer(ScriptedAnswer::json(200, "\"" + std::string(1'000'000, 'y')));
  auto malformed = ai.list_models("openai", std::nullopt, "sk");
  ASSERT_FALSE(malformed);
  EXPECT_EQ(malformed.error(), kNotJson);
  EXPECT_LT(malformed.error().size(), 300u);
}

TEST_F(AiConnection, NoRequestWaitsLongerThanAMinute) {
  // Both values are above the ceiling and come back as kLongestRequestSeconds; 9 is below it and
  // stays 9.
  for (std::uint64_t asked : {std::uint64_t{1'000'000'000}, std::uint64_t{61}})
    EXPECT_EQ(ai.http_agent(asked, kCompletionBytes)->seconds, kLongestRequestSeconds);
  EXPECT_EQ(ai.http_agent(9, kCompletionBytes)->seconds, 9u);
}

TEST_F(AiConnection, RequestFailuresMapToTheirCodes) {
  server.answer(ScriptedAnswer::json(429, R"({"error":{"message":"too many"}})"));
  EXPECT_EQ(ai.list_models("openai", std::nullopt, "sk").error(), "RATE_LIMIT: too many");

  int free_port;
  {
    LoopbackServer gone;
    free_port = gone.port();
  }
  auto offline = ai.list_models("custom", "http://127.0.0.1:" + std::to_string(free_port), "");
  // The code stays for the page; the words are Spanish, the library's text goes to the log.
  EXPECT_EQ(offline.error(), "OFFLINE: No se pudo conectar con 127.0.0.1:" + std::to_string(free_port));
}

}  // namespace
}  // namespace brisel::ai
