/*
 * Checks the AI commands from the page's side: JSON arguments go in, and a Reply with JSON or an
 * error text comes out. Services are built with the provider addresses pointing at a loopback
 * server, and each handler is called directly with app and a Call. The first test is one session,
 * in which connecting stores the key that the later commands read, until disconnecting removes it.
 * The second shows that arguments are decoded before the keychain or the network is touched.
 */
#include "app/commands/ai.h"

#include <gtest/gtest.h>

#include "ai/ai_fixture.h"
#include "app/test_services.h"

namespace brisel::ai {
namespace {

using testing::ScriptedAnswer;

// Stands for a call from the "main" window with JSON arguments and no raw body.
Call call(std::string name, Json args) {
  return Call{.command = std::move(name), .args = std::move(args), .raw = std::nullopt, .window = "main", .answer = {}};
}

// The program's services with the fixed providers on a loopback server.
struct AiCommands : testing::LoopbackServicesTest {
  // The settings are changed inside the callback because they must be in place when the services
  // are built, and the server's address is known only at run time.
  void SetUp() override {
    build_services([this](ServiceSettings& settings) {
      settings.ai_http = testing::test_http_settings();
      settings.ai = {
          .gemini = server.base() + "/gem", .anthropic = server.base() + "/ant", .openai = server.base() + "/oai"};
    });
  }
};

TEST_F(AiCommands, AnswersAsThePageExpects) {
  server.answer(ScriptedAnswer::json(200, R"({"data":[{"id":"a"},{"id":"b"}]})"));
  // This stores the key "sk" that the commands below depend on, so it has to come first. A null
  // baseUrl counts as none given.
  Reply connected =
      commands::ai_connect(app, call("ai_connect", {{"provider", "openai"}, {"key", "sk"}, {"baseUrl", nullptr}}));
  ASSERT_FALSE(connected.is_error()) << connected.error_text();
  EXPECT_EQ(connected.json(), Json::parse(R"(["a","b"])"));

  server.answer(ScriptedAnswer::json(200, R"({"data":[]})"));
  // Here baseUrl is left out altogether, which is accepted just like null.
  Reply models = commands::ai_models(app, call("ai_models", {{"provider", "openai"}}));
  EXPECT_EQ(models.json(), Json::array());

  server.answer(ScriptedAnswer::json(200, R"({"choices":[{"message":{"content":"¡Listo!"}}]})"));
  Reply completed = commands::ai_complete(app, call("ai_complete", {{"req",
                                                                     {{"provider", "openai"},
                                                                      {"model", "gpt-4o"},
                                                                      {"system", ""},
                                                                      {"prompt", "hola"},
                                                                      {"json", false},
                                                                      {"max_tokens", 20},
                                                                      {"timeout", 10}}}}));
  EXPECT_EQ(completed.json(), "¡Listo!");

  server.answer(ScriptedAnswer::json(200, R"({"text":"hola"})"));
  Reply heard = commands::ai_transcribe(
      app, call("ai_transcribe",
                {{"req", {{"provider", "openai"}, {"model", "m"}, {"audio", "AQL/"}, {"mime", "audio/wav"}}}}));
  EXPECT_EQ(heard.json(), "hola");
  // "AQL/" is base64 for the bytes 01 02 FF. They must stand in the upload right after the blank
  // line that ends the part's headers, which proves the audio was decoded on the way.
  EXPECT_NE(server.requests().back().body.find("\r\n\r\n\x01\x02\xff\r\n"), std::string::npos);

  Reply warmed = commands::ai_warm(app, call("ai_warm", {{"provider", "openai"}, {"baseUrl", nullptr}}));
  // A command with nothing to return answers null, which still differs from an error.
  EXPECT_TRUE(warmed.json().is_null());
  Reply forgotten = commands::ai_disconnect(app, call("ai_disconnect", {{"provider", "openai"}}));
  EXPECT_TRUE(forgotten.json().is_null());
  EXPECT_FALSE(keys->entries.contains("ai-openai"));

  // The same call worked earlier in this test; without the stored key it now stops with NO_KEY.
  Reply failed = commands::ai_models(app, call("ai_models", {{"provider", "openai"}}));
  EXPECT_EQ(failed.error_text(), "NO_KEY");
}

TEST_F(AiCommands, BadArgumentsAreRefusedBeforeAnyWork) {
  // With a key present, NO_KEY cannot be the reason for the refusals below, and zero reads at the
  // end show it was never looked up.
  keys->entries["ai-openai"] = "sk";
  Reply missing = commands::ai_complete(
      app, call("ai_complete", {{"req", {{"provider", "openai"}, {"model", "m"}, {"system", ""}, {"prompt", "p"}}}}));
  // max_tokens and timeout are absent as well, but the text names just "json".
  EXPECT_EQ(missing.error_text(), "invalid args `req` for command `ai_complete`: missing field `json`");
  Reply no_key = commands::ai_connect(app, call("ai_connect", {{"provider", "openai"}}));
  // The doubled word is right: the second "key" is the name of the argument.
  EXPECT_EQ(no_key.error_text(), "command ai_connect missing required key key");
  // 256 is one more than a byte can hold, so the audio cannot be decoded.
  Reply bad_audio = commands::ai_transcribe(
      app, call("ai_transcribe", {{"req", {{"provider", "openai"}, {"model", "m"}, {"audio", {256}}, {"mime", "a"}}}}));
  EXPECT_TRUE(bad_audio.is_error());
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(keys->reads, 0);
}

}  // namespace
}  // namespace brisel::ai
