/*
 * Checks open_url with a launcher that records addresses instead of opening them. An allowed
 * address must reach it unchanged, and a refused one must give an error without reaching it at
 * all.
 */
#include "ipc/result.h"
#include "platform/opener.h"

#include <gtest/gtest.h>

#include <vector>

namespace brisel {
namespace {

struct RecordingLauncher {
  std::vector<std::string> launched;
  Result<void> result;
  // The returned function points back to this object, which must outlive it. `result` is success
  // unless a test sets it.
  UriLauncher fn() {
    return [this](const std::string& uri) {
      launched.push_back(uri);
      return result;
    };
  }
};

TEST(OpenerTest, OpensOnlyUrlsInScope) {
  struct Case {
    std::string url;
    std::optional<std::string> refusal;
  };
  // Schemes are compared with their case, so HTTPS is refused. "secret token" has a space and so
  // is no scheme; the error then avoids repeating the text.
  const Case cases[] = {
      {"https://example.com/x?token=abc", std::nullopt},
      {"http://example.com", std::nullopt},
      {"mailto:ana@example.com", std::nullopt},
      {"tel:+34600000000", std::nullopt},
      {"file:///home/ana/secret.txt", "Esquema de enlace no permitido: file"},
      {"javascript:alert(document.cookie)", "Esquema de enlace no permitido: javascript"},
      {"HTTPS://example.com", "Esquema de enlace no permitido: HTTPS"},
      {"example.com/secret-path", "Esquema de enlace no permitido: (sin esquema)"},
      {"secret token: 123", "Esquema de enlace no permitido: (sin esquema)"},
  };
  for (const Case& c : cases) {
    RecordingLauncher launcher;
    Reply reply = open_url(c.url, launcher.fn());
    if (c.refusal) {
      ASSERT_TRUE(reply.is_error()) << c.url;
      EXPECT_EQ(reply.error_text(), *c.refusal);
      EXPECT_TRUE(launcher.launched.empty()) << c.url;
    } else {
      EXPECT_FALSE(reply.is_error()) << c.url;
      EXPECT_EQ(launcher.launched, std::vector<std::string>{c.url});
    }
  }
}

TEST(OpenerTest, LaunchFailureIsAnError) {
  RecordingLauncher failing;
  // The launcher's own error text comes back as the reply, unchanged.
  failing.result = std::unexpected("no handler");
  Reply reply = open_url("https://example.com", failing.fn());
  ASSERT_TRUE(reply.is_error());
  EXPECT_EQ(reply.error_text(), "no handler");

}

}  // namespace
}  // namespace brisel
