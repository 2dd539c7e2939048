/*
 * Checks that microphone and device-name requests are granted only to pages under the app's own
 * origin, and that a media request counts as a microphone request only when it asks for audio
 * alone.
 */
#include "config/permissions.h"

#include <gtest/gtest.h>

namespace brisel {
namespace {

constexpr std::string_view kOrigin = "brisel-app://localhost";

TEST(Permissions, OnlyTheAppsOwnPagesGetTheMicrophone) {
  struct Case {
    std::string_view uri;
    PermissionAsk ask;
    bool granted;
  };
  // The origin must open the address and be followed by a slash: "localhost.example.com" shares
  // the prefix but is another host. An Other request is refused even from the app's own page.
  const Case cases[] = {
      {"brisel-app://localhost/index.html", PermissionAsk::Microphone, true},
      {"brisel-app://localhost/index.html?w=island", PermissionAsk::DeviceNames, true},
      {"brisel-app://localhost/index.html", PermissionAsk::Other, false},
      {"brisel-app://localhost.example.com/", PermissionAsk::Microphone, false},
      {"brisel-app://localhost", PermissionAsk::Microphone, false},
      {"https://example.com/brisel-app://localhost/", PermissionAsk::Microphone, false},
      {"http://localhost/", PermissionAsk::DeviceNames, false},
      {"", PermissionAsk::Microphone, false},
  };
  for (const Case& c : cases) EXPECT_EQ(permission_granted(c.uri, kOrigin, c.ask), c.granted) << c.uri;
}

TEST(Permissions, OnlyAudioAloneIsAMicrophoneRequest) {
  // The first flag alone gives Microphone. Either of the others beside it turns the request into
  // Other.
  EXPECT_EQ(media_ask(true, false, false), PermissionAsk::Microphone);
  EXPECT_EQ(media_ask(true, true, false), PermissionAsk::Other);
  EXPECT_EQ(media_ask(true, false, true), PermissionAsk::Other);
  EXPECT_EQ(media_ask(false, true, false), PermissionAsk::Other);
  EXPECT_EQ(media_ask(false, false, false), PermissionAsk::Other);
}

}  // namespace
}  // namespace brisel
