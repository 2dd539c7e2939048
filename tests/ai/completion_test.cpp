/*
 * Runs complete() against a loopback server with scripted answers and compares both the requests
 * it sends and the text or error it returns. The fixture stores keys for three providers and
 * builds a basic request that the tests alter as they need. The server's log grows through a test,
 * so loops note its size before a call and look up the new request at that index. Answers are set
 * up before the call that uses them.
 */
#include "ai/completion.h"

#include <gtest/gtest.h>

#include "ai_fixture.h"

namespace brisel::ai {
namespace {

using testing::ScriptedAnswer;

struct AiCompletion : testing::AiFixture {
  void SetUp() override {
    keys.entries["ai-gemini"] = "g-key";
    keys.entries["ai-anthropic"] = "a-key";
    keys.entries["ai-openai"] = "o-key";
  }
  // The quotes in the prompt must come out escaped in the JSON body, and the accent in the system
  // text as plain UTF-8.
  CompleteReq req(std::string provider, std::string model) const {
    CompleteReq r;
    r.provider = std::move(provider);
    r.model = std::move(model);
    r.system = "Sé breve";
    r.prompt = "Hola \"mundo\"";
    r.timeout = 5;
    return r;
  }
};

// A small successful reply in each format; "custom" shares the chat one.
const char* kGeminiText = R"({"candidates":[{"content":{"parts":[{"text":"ok"}]}}]})";
const char* kChatText = R"({"choices":[{"message":{"content":"ok"}}]})";
const char* kAnthropicText = R"({"content":[{"type":"text","text":"ok"}],"stop_reason":"end_turn"})";

// Bodies are compared byte for byte, so a changed key order or an extra space fails.
TEST_F(AiCompletion, RequestBodiesAreCompactAndSorted) {
  struct Case {
    CompleteReq req;
    const char* answer;
    std::string target;
    std::string body;
  };
  CompleteReq gemini = req("gemini", "gemini-2.5-flash");
  gemini.json = true;
  gemini.max_tokens = 500;
  // Base64 of these three bytes is the "AQID" expected below.
  gemini.audio = Bytes{1, 2, 3};
  CompleteReq anthropic = req("anthropic", "claude-x");
  // For this provider json leaves no field of its own in the body, and the unset max_tokens goes
  // out as 1024.
  anthropic.json = true;
  CompleteReq openai = req("openai", "o4-mini");
  openai.json = true;
  // Goes out as 2048 under max_completion_tokens; the 4000 of the next request is sent unchanged.
  openai.max_tokens = 500;
  CompleteReq big = req("openai", "gpt-4o");
  big.max_tokens = 4000;
  // The same model name as above, but no reasoning_effort, the max_tokens field and 500 kept as it
  // is; the audio is left out of the body.
  CompleteReq custom = req("custom", "o4-mini");
  custom.base_url = server.base() + "/v1";
  custom.max_tokens = 500;
  custom.audio = Bytes{9};

  const std::vector<Case> cases = {
      {gemini, kGeminiText, "/gem/models/gemini-2.5-flash:generateContent",
       R"({"contents":[{"parts":[{"inline_data":{"data":"AQID","mime_type":"audio/wav"}},{"text":"Hola \"mundo\""}],)"
       R"("role":"user"}],"generationConfig":{"maxOutputTokens":500,"responseMimeType":"application/json",)"
       R"("thinkingConfig":{"thinkingBudget":0}},"systemInstruction":{"parts":[{"text":"Sé breve"}]}})"},
      {anthropic, kAnthropicText, "/ant/messages",
       R"({"max_tokens":1024,"messages":[{"content":"Hola \"mundo\"","role":"user"}],"model":"claude-x",)"
       R"("output_config":{"effort":"low"},"system":"Sé breve"})"},
      {openai, kChatText, "/oai/chat/completions",
       R"({"max_completion_tokens":2048,"messages":[{"content":"Sé breve","role":"system"},)"
       R"({"content":"Hola \"mundo\"","role":"user"}],"model":"o4-mini","reasoning_effort":"low",)"
       R"("response_format":{"type":"json_object"}})"},
      {big, kChatText, "/oai/chat/completions",
       R"({"max_completion_tokens":4000,"messages":[{"content":"Sé breve","role":"system"},)"
       R"({"content":"Hola \"mundo\"","role":"user"}],"model":"gpt-4o"})"},
      {custom, kChatText, "/v1/chat/completions",
       R"({"max_tokens":500,"messages":[{"content":"Sé breve","role":"system"},)"
       R"({"content":"Hola \"mundo\"","role":"user"}],"model":"o4-mini"})"},
  };
  for (const Case& c : cases) {
    server.answer(ScriptedAnswer::json(200, c.answer));
    auto before = server.requests().size();
    EXPECT_EQ(complete(ai, c.req), "ok") << c.req.provider;
    auto seen = server.requests().at(before);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, c.target);
    EXPECT_EQ(seen.body, c.body) << c.req.provider << " " << c.req.model;
    EXPECT_EQ(seen.header("content-type"), "application/json");
  }
  // The log follows the order of the cases: 0 gemini, 1 anthropic, 2 openai, 4 custom.
  auto seen = server.requests();
  EXPECT_EQ(seen[0].header("x-goog-api-key"), "g-key");
  EXPECT_EQ(seen[1].header("x-api-key"), "a-key");
  EXPECT_EQ(seen[2].header("authorization"), "Bearer o-key");
  EXPECT_FALSE(seen[4].header("authorization"));  // "custom" with no stored key
}

// Both the provider and the lower-case model name count: "GPT-5" is false here, while the Gemini
// test below accepts upper case.
TEST(ReasoningEffort, OnlyOpenAiReasoningModels) {
  EXPECT_TRUE(takes_reasoning_effort("openai", "o4-mini"));
  EXPECT_TRUE(takes_reasoning_effort("openai", "gpt-5"));
  EXPECT_FALSE(takes_reasoning_effort("openai", "gpt-4o"));
  EXPECT_FALSE(takes_reasoning_effort("openai", "GPT-5"));
  EXPECT_FALSE(takes_reasoning_effort("openai", "O4-mini"));
  EXPECT_FALSE(takes_reasoning_effort("custom", "o4-mini"));
}

TEST_F(AiCompletion, ThinkingSettingFollowsTheModelFamily) {
  // "none" stands for a body without thinkingConfig. The 2.5 models take a budget, 128 for pro and
  // 0 for flash-lite; the 3 models take a level; the older ones take nothing.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"gemini-2.5-pro", R"({"thinkingBudget":128})"},
      {"GEMINI-2.5-PRO", R"({"thinkingBudget":128})"},
      {"gemini-2.5-flash-lite", R"({"thinkingBudget":0})"},
      {"gemini-2.0-flash", "none"},
      {"gemini-1.5-pro", "none"},
      {"gemini-3-flash-preview", R"({"thinkingLevel":"minimal"})"},
      {"gemini-3-pro-preview", R"({"thinkingLevel":"low"})"},
  };
  server.set_default(ScriptedAnswer::json(200, kGeminiText));
  for (const auto& [model, thinking] : cases) {
    auto before = server.requests().size();
    ASSERT_TRUE(complete(ai, req("gemini", model)));
    Json body = Json::parse(server.requests().at(before).body);
    const Json& config = body["generationConfig"];
    EXPECT_EQ(config.contains("thinkingConfig") ? to_text(config["thinkingConfig"]) : "none", thinking) << model;
  }
}

// A 400 that complains of an optional setting brings one more request without it. The second row
// shows where that ends: another 400 is returned as "HTTP 400: still bad".
TEST_F(AiCompletion, RejectedSettingsAreDroppedOnceThenTheAnswerIsFinal) {
  struct Case {
    // rejection is the server's message, dropped the body key that must be gone from the second
    // request. The two can differ: "effort is not supported" removes the whole output_config.
    std::string provider, model, rejection, dropped;
    ScriptedAnswer second;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"anthropic", "claude-x", "Unknown field output_config", "output_config",
       ScriptedAnswer::json(200, kAnthropicText), "ok"},
      {"anthropic", "claude-x", "effort is not supported", "output_config",
       ScriptedAnswer::json(400, R"({"error":{"message":"still bad"}})"), "HTTP 400: still bad"},
      {"openai", "gpt-5-mini", "Unsupported parameter: 'reasoning_effort'", "reasoning_effort",
       ScriptedAnswer::json(200, kChatText), "ok"},
      {"gemini", "gemini-3-pro-preview", "Thinking level is not supported", "thinkingConfig",
       ScriptedAnswer::json(200, kGeminiText), "ok"},
  };
  for (const Case& c : cases) {
    server.answer(ScriptedAnswer::json(400, R"({"error":{"message":")" + c.rejection + R"("}})"));
    server.answer(c.second);
    auto before = server.requests().size();
    auto got = complete(ai, req(c.provider, c.model));
    EXPECT_EQ(got ? *got : got.error(), c.expected) << c.rejection;
    auto seen = server.requests();
    // ASSERT, because the lines below would index past the end if no retry came.
    ASSERT_EQ(seen.size(), before + 2) << c.rejection;
    EXPECT_NE(seen[before].body.find(c.dropped), std::string::npos);
    EXPECT_EQ(seen[before + 1].body.find(c.dropped), std::string::npos);
    EXPECT_EQ(seen[before + 1].target, seen[before].target);
    EXPECT_EQ(seen[before + 1].header("content-type"), "application/json");
  }
}

// Each row lacks something a retry needs: the first message is about the key although it names
// output_config, the second names no setting, the third is a 500, and the last two concern a
// setting that was not sent.
TEST_F(AiCompletion, OtherFailuresAreNotRetried) {
  const std::vector<std::pair<std::string, ScriptedAnswer>> cases = {
      {"anthropic", ScriptedAnswer::json(400, R"({"error":{"message":"invalid x-api-key output_config"}})")},
      {"anthropic", ScriptedAnswer::json(400, R"({"error":{"message":"prompt too long"}})")},
      {"anthropic", ScriptedAnswer::json(500, R"({"error":{"message":"effort"}})")},
      {"openai", ScriptedAnswer::json(400, R"({"error":{"message":"reasoning"}})")},  // gpt-4o carries none
      {"gemini", ScriptedAnswer::json(400, R"({"error":{"message":"thinking"}})")},   // gemini-2.0 carries none
  };
  for (const auto& [provider, answer] : cases) {
    server.answer(answer);
    auto before = server.requests().size();
    // claude-x does send output_config, so its rows turn on the status and message alone.
    std::string model = provider == "openai" ? "gpt-4o" : provider == "gemini" ? "gemini-2.0-flash" : "claude-x";
    EXPECT_FALSE(complete(ai, req(provider, model)));
    EXPECT_EQ(server.requests().size(), before + 1) << answer.body;
  }
}

TEST_F(AiCompletion, AnswerTextsAreExtracted) {
  struct Case {
    std::string provider;
    std::string answer;
    std::string expected;  // the text, or the error
  };
  // Text parts are joined, so "a" and "b" give "ab"; thinking text is left out, and a refusal wins
  // over the text that came with it. Content of an unexpected shape gives an empty string.
  const std::vector<Case> cases = {
      {"gemini", R"({"candidates":[{"content":{"parts":[{"text":"a"},{"inlineData":{}},{"text":"b"}]}}]})", "ab"},
      {"gemini", R"({"candidates":[{"content":{"parts":[{"thought":true}]}}]})", "EMPTY"},
      {"gemini", R"({"candidates":[]})", "EMPTY"},
      {"anthropic",
       R"({"content":[{"type":"thinking","text":"hm"},{"type":"text","text":"a"},{"type":"text","text":"b"}]})", "ab"},
      {"anthropic", R"({"content":[{"type":"text","text":"sorry"}],"stop_reason":"refusal"})", "REFUSED"},
      {"anthropic", R"({"content":"odd"})", ""},
      {"openai", R"({"choices":[{"message":{"content":null}}]})", ""},
      {"openai", R"({})", ""},
  };
  for (const Case& c : cases) {
    server.answer(ScriptedAnswer::json(200, c.answer));
    auto got = complete(ai, req(c.provider, c.provider == "openai" ? "gpt-4o" : "m"));
    EXPECT_EQ(got ? *got : got.error(), c.expected) << c.answer;
  }
}

// The key is looked up before the provider is judged: "nobody" gives NO_KEY until a key is stored
// for it, then the unknown-provider error. "custom" passes without a key and stops at its missing
// address.
TEST_F(AiCompletion, RefusalsBeforeAnyRequest) {
  keys.entries.erase("ai-openai");
  EXPECT_EQ(complete(ai, req("openai", "gpt-4o")).error(), "NO_KEY");
  EXPECT_EQ(complete(ai, req("nobody", "m")).error(), "NO_KEY");
  keys.entries["ai-nobody"] = "k";
  EXPECT_EQ(complete(ai, req("nobody", "m")).error(), "Proveedor desconocido");
  EXPECT_EQ(complete(ai, req("custom", "m")).error(), "Falta la dirección del servicio");
  EXPECT_EQ(complete(ai, req("gemini", "m\r\nx")).error(), std::string(kBadModelChars));
  CompleteReq bad_mime = req("gemini", "m");
  bad_mime.mime = "audio/wav\n";
  EXPECT_EQ(complete(ai, bad_mime).error(), std::string(kBadMimeChars));
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(AiCompletion, ModelIdsArePercentEncodedInThePath) {
  server.answer(ScriptedAnswer::json(200, kGeminiText));
  ASSERT_TRUE(complete(ai, req("gemini", "../a b?c#d:e")));
  // The slash and the model's own colon are encoded, so the id stays one path segment; only the
  // colon before generateContent is literal.
  EXPECT_EQ(only_request().target, "/gem/models/..%2Fa%20b%3Fc%23d%3Ae:generateContent");
}

TEST_F(AiCompletion, TimeOutsAndTheZeroTimeOut) {
  server.answer(ScriptedAnswer::silence());
  CompleteReq r = req("openai", "gpt-4o");
  r.timeout = 1;
  EXPECT_EQ(complete(ai, r).error(), "TIMEOUT");
  r.timeout = 0;
  EXPECT_EQ(complete(ai, r).error(), "TIMEOUT");
  // Still one: the zero time-out fails before anything is sent.
  EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
}  // namespace brisel::ai
