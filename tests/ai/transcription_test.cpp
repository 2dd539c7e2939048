/*
 * Checks how recorded audio is sent for transcription and how the answer is read. OpenAI and
 * custom services get a multipart upload, Gemini gets JSON with the audio in base64, and both ways
 * end in trimmed text or an error text. Requests are compared byte for byte with what the loopback
 * server received, so a change in field order or line ends fails here.
 */
#include "ai/transcription.h"

#include <gtest/gtest.h>

#include "ai/http_json.h"
#include "ai_fixture.h"

namespace brisel::ai {
namespace {

using testing::ScriptedAnswer;

struct AiTranscription : testing::AiFixture {
  // The audio holds a zero byte, 0xff and CR LF, so that treating it as text anywhere on the way
  // would show in the body. Tests that need an address set base_url afterwards.
  TranscribeReq req(std::string provider, std::string model, std::string mime) const {
    return TranscribeReq{.provider = std::move(provider),
                         .model = std::move(model),
                         .base_url = std::nullopt,
                         .audio = Bytes{'R', 'I', 'F', 'F', 0, 0xff, '\r', '\n'},
                         .mime = std::move(mime)};
  }
};

TEST(UploadFileName, FollowsTheMediaType) {
  // What follows the semicolon is ignored: "audio/ogg; codecs=wav" is still ogg. Matching is
  // case-sensitive, and an unknown or empty type falls back to webm.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"audio/webm;codecs=opus", "voz.webm"},
      {"audio/ogg", "voz.ogg"},
      {"audio/ogg; codecs=wav", "voz.ogg"},
      {"audio/mp4", "voz.m4a"},
      {"audio/wav", "voz.wav"},
      {"AUDIO/WAV", "voz.webm"},
      {"", "voz.webm"},
  };
  for (const auto& [mime, name] : cases) EXPECT_EQ(upload_file_name(mime), name) << mime;
}

TEST_F(AiTranscription, UploadIsByteExact) {
  keys.entries["ai-openai"] = "o-key";
  server.answer(ScriptedAnswer::json(200, R"({"text":"  hola che \n"})"));
  // The model asked for is a chat model, but the upload names whisper-1.
  EXPECT_EQ(transcribe_audio(ai, req("openai", "gpt-4o", "audio/webm;codecs=opus")), "hola che");

  auto seen = only_request();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.target, "/oai/audio/transcriptions");
  EXPECT_EQ(seen.header("authorization"), "Bearer o-key");
  EXPECT_EQ(seen.header("content-type"), "multipart/form-data; boundary=----brisel-voz-7f3a9c");
  EXPECT_EQ(testing::extra_header_names(seen), (std::set<std::string>{"authorization", "content-type"}));
  // Each delimiter is two dashes plus the boundary, which itself begins with four, hence six; the
  // last one also ends in two. The audio literal needs its explicit length of 8, since as a C
  // string it would stop at the zero byte after "RIFF".
  const std::string expected =
      "------brisel-voz-7f3a9c\r\n"
      "Content-Disposition: form-data; name=\"model\"\r\n\r\nwhisper-1\r\n"
      "------brisel-voz-7f3a9c\r\n"
      "Content-Disposition: form-data; name=\"language\"\r\n\r\nes\r\n"
      "------brisel-voz-7f3a9c\r\n"
      "Content-Disposition: form-data; name=\"response_format\"\r\n\r\njson\r\n"
      "------brisel-voz-7f3a9c\r\n"
      "Content-Disposition: form-data; name=\"file\"; filename=\"voz.webm\"\r\n"
      "Content-Type: audio/webm;codecs=opus\r\n\r\n" +
      std::string("RIFF\0\xff\r\n", 8) + "\r\n------brisel-voz-7f3a9c--\r\n";
  EXPECT_EQ(seen.body, expected);
}

TEST_F(AiTranscription, CustomWithoutKeyUploadsWithoutCredentials) {
  TranscribeReq r = req("custom", "whatever", "audio/wav");
  r.base_url = server.base() + "/v1/";
  server.answer(ScriptedAnswer::json(200, R"({"language":"es"})"));
  // JSON without a "text" member reads as silence, an empty result, not as a failure.
  EXPECT_EQ(transcribe_audio(ai, r), "");
  auto seen = only_request();
  EXPECT_EQ(seen.target, "/v1/audio/transcriptions");
  EXPECT_FALSE(seen.header("authorization"));
}

TEST_F(AiTranscription, GeminiGetsTheAudioInlineWithTheInstruction) {
  keys.entries["ai-gemini"] = "g-key";
  server.answer(
      ScriptedAnswer::json(200, R"({"candidates":[{"content":{"parts":[{"text":"\n Hola. "},{"text":"x"}]}}]})"));
  // The first part alone is used, and trimmed; the second part's "x" is dropped.
  EXPECT_EQ(transcribe_audio(ai, req("gemini", "gemini-2.5-flash", "audio/ogg")), "Hola.");
  auto seen = only_request();
  EXPECT_EQ(seen.target, "/gem/models/gemini-2.5-flash:generateContent");
  EXPECT_EQ(seen.header("x-goog-api-key"), "g-key");
  // The text is compared exactly, with object keys in alphabetical order. The 8 audio bytes become
  // 12 base64 characters, the last being padding.
  EXPECT_EQ(seen.body,
            R"({"contents":[{"parts":[{"inline_data":{"data":"UklGRgD/DQo=","mime_type":"audio/ogg"}},)"
            R"({"text":"Transcribí exactamente lo que se dice en este audio, en español. Respondé solo con el texto, )"
            R"(sin comillas ni comentarios."}],"role":"user"}],)"
            R"("generationConfig":{"maxOutputTokens":400,"thinkingConfig":{"thinkingBudget":0}}})");
}

TEST_F(AiTranscription, AnswersAndFailures) {
  keys.entries["ai-gemini"] = "g-key";
  keys.entries["ai-openai"] = "o-key";
  struct Case {
    std::string provider;
    ScriptedAnswer answer;
    std::string expected;
  };
  // A first part without text gives an empty string even though the second has "b", and a numeric
  // "text" gives one too. The echoed stored key must come back as ***.
  const std::vector<Case> cases = {
      {"gemini", ScriptedAnswer::json(200, R"({"candidates":[{"content":{"parts":[{"inline":1},{"text":"b"}]}}]})"),
       ""},
      {"openai", ScriptedAnswer::json(200, R"({"text":5})"), ""},
      {"openai", ScriptedAnswer::json(401, R"({"error":{"message":"Incorrect key o-key"}})"),
       "BAD_KEY: Incorrect key ***"},
      {"openai", ScriptedAnswer::json(400, R"({"error":{"message":"reasoning"}})"), "HTTP 400: reasoning"},
  };
  for (const Case& c : cases) {
    server.answer(c.answer);
    auto got = transcribe_audio(ai, req(c.provider, "gemini-2.0-flash", "audio/wav"));
    // Success and failure share one column, so an empty expectation means an empty transcript:
    // each failure here has a text.
    EXPECT_EQ(got ? *got : got.error(), c.expected) << c.answer.body;
  }
  EXPECT_EQ(server.requests().size(), cases.size());  // no retries on these

  server.answer(ScriptedAnswer::text(200, "hola"));
  auto not_json = transcribe_audio(ai, req("openai", "m", "audio/wav"));
  ASSERT_FALSE(not_json);
  EXPECT_EQ(not_json.error(), kNotJson);

  // No key was seeded for anthropic, and the missing key is reported.
  EXPECT_EQ(transcribe_audio(ai, req("anthropic", "m", "audio/wav")).error(), "NO_KEY");
  // The media type is copied into the part's Content-Type line, where a CR LF would start a
  // further header line; it is refused instead.
  EXPECT_EQ(transcribe_audio(ai, req("openai", "m", "audio/wav\r\nX-A: b")).error(), std::string(kBadMimeChars));
}

}  // namespace
}  // namespace brisel::ai
