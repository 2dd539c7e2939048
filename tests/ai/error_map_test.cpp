/*
 * Checks how a failed request becomes the one-line text shown to the caller: a code, often
 * followed by the service's message. Status failures are sorted by status and by words found in
 * the body, transport failures by a timeout flag or by their text. Message extraction, key masking
 * and the cut to 260 characters then shape what is kept. The cases are tables of input and exact
 * output.
 */
#include "ai/error_map.h"

#include <gtest/gtest.h>

namespace brisel::ai {
namespace {

TEST(MapHttpError, StatusFailures) {
  const std::string long_body(1000, 'x');
  // Behind the two-byte "ñ" this makes 301 characters. The cut keeps 260 of them, the "ñ" and 259
  // "n", which are 261 bytes.
  const std::string accents(300, 'n');
  struct Case {
    long status;
    std::string body;
    std::string expected;
  };
  // A 400 or 429 is ambiguous, so words anywhere in the body decide, such as API_KEY_INVALID in
  // "code" while the text still comes from "message". Without a string at error.message, the body
  // itself becomes the text.
  const std::vector<Case> cases = {
      {401, R"({"error":{"message":"Bad key given"}})", "BAD_KEY: Bad key given"},
      {403, long_body, "BAD_KEY: " + long_body.substr(0, 260)},
      {400, R"({"error":{"message":"nope","code":"API_KEY_INVALID"}})", "BAD_KEY: nope"},
      {400, R"({"error":{"type":"Invalid X-API-Key"}})", R"(BAD_KEY: {"error":{"type":"Invalid X-API-Key"}})"},
      {402, "pay", "NO_CREDIT: pay"},
      {400, R"({"error":{"message":"Your credit balance is too low"}})", "NO_CREDIT: Your credit balance is too low"},
      {429, R"({"error":{"message":"quota","type":"insufficient_quota"}})", "NO_CREDIT: quota"},
      {429, R"({"error":{"message":"slow down"}})", "RATE_LIMIT: slow down"},
      {500, long_body, "HTTP 500: " + long_body.substr(0, 260)},
      {503, "", "HTTP 503: "},
      {404, R"({"error":{"message":42}})", R"(HTTP 404: {"error":{"message":42}})"},
      {404, R"(["not an object"])", R"(HTTP 404: ["not an object"])"},
      // Cut by characters, not bytes.
      {500, "\xc3\xb1" + accents, "HTTP 500: \xc3\xb1" + accents.substr(0, 259)},
      // The words decide even beyond the part of the message that is kept.
      {400, long_body + " invalid api key", "BAD_KEY: " + long_body.substr(0, 260)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(map_http_error(net::StatusFailure{c.status, c.body}), c.expected)
        << c.status << " " << c.body.substr(0, 40);
}

TEST(MapHttpError, TransportFailures) {
  struct Case {
    net::TransportFailure failure;
    std::string expected;
  };
  // Either the flag or the text is enough for TIMEOUT; the text is matched without regard to case,
  // and "10060" also counts.
  const std::vector<Case> cases = {
      {{"Operation timed out after 1000 milliseconds", true}, "TIMEOUT"},
      {{"something else", true}, "TIMEOUT"},
      {{"Connect TimeOut while resolving", false}, "TIMEOUT"},
      {{"error 10060 from the socket", false}, "TIMEOUT"},
      {{"Failed to connect to 127.0.0.1 port 9: Connection refused", false},
       "OFFLINE: Failed to connect to 127.0.0.1 port 9: Connection refused"},
  };
  for (const Case& c : cases) EXPECT_EQ(map_http_error(c.failure), c.expected) << c.failure.text;
}

TEST(MapHttpError, TheKeyNeverReachesTheText) {
  const std::string key = "sk-secret-123";
  EXPECT_EQ(map_http_error(net::StatusFailure{401, R"({"error":{"message":"Incorrect API key: sk-secret-123"}})"}, key),
            "BAD_KEY: Incorrect API key: ***");
  // Also when the key lies where the message is cut.
  std::string body = std::string(255, 'a') + key;
  EXPECT_EQ(map_http_error(net::StatusFailure{500, body}, key), "HTTP 500: " + std::string(255, 'a') + "***");
}

}  // namespace
}  // namespace brisel::ai
