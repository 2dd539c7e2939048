/*
 * Feeds links to the three ways they enter the program: the listener's JSON payload, the
 * command-line arguments and the start-up list. Listener links are parsed, checked, put in the
 * app's single pending slot and emitted. Start-up links go to that same slot and are read back
 * with `take`. FakeHost records events and window operations in order, so the expectations cover
 * sequence as well as content.
 */
#include "app/deep_link.h"

#include <gtest/gtest.h>

#include "app/app.h"
#include "platform/fake/fake_host.h"

namespace brisel {
namespace {

struct DeepLinkTest : ::testing::Test {
  FakeHost host;
  App app{host};

  // Flattens events to "name=payload". `get<std::string>()` throws on a payload that is not a
  // string, so this suits just the text events used here.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& [name, payload] : host.emitted) out.push_back(name + "=" + payload.get<std::string>());
    return out;
  }
};

TEST_F(DeepLinkTest, LengthAndSchemeBounds) {
  struct Case {
    std::string url;
    bool accepted;
  };
  const std::string long_tail(400 - 9, 'a');
  for (const Case& c : {Case{"brisel://", true}, Case{"brisel://" + long_tail, true},
                        Case{"brisel://" + long_tail + "a", false}, Case{"brisel:/x", false},
                        Case{"https://brisel.app/x", false}, Case{"BRISEL://x", false}})
    EXPECT_EQ(deep_link_acceptable(c.url), c.accepted) << c.url;
}

TEST_F(DeepLinkTest, AcceptedLinksAreStoredShownAndEmitted) {
  deep_link_listener(app, R"(["https://otro.sitio/x", "brisel://unir#k=1", "brisel://dos"])");
  EXPECT_EQ(names(), (std::vector<std::string>{"tray=show", "deep-link=brisel://unir#k=1", "tray=show",
                                               "deep-link=brisel://dos"}));
  EXPECT_EQ(host.ops.front(), "show main");
  EXPECT_EQ(app.pending_deep_link.take(), "brisel://dos");
  EXPECT_EQ(app.pending_deep_link.take(), std::nullopt);
}

TEST_F(DeepLinkTest, AnUnreadablePayloadIsDroppedWhole) {
  // One bad item discards the good link beside it, unlike a well-formed link of another scheme,
  // which is merely skipped.
  for (const char* payload : {R"("brisel://x")", R"(["brisel://x", "no es una url"])", R"(["brisel://x", 3])",
                              "not json", R"({"url": "brisel://x"})"}) {
    deep_link_listener(app, payload);
    EXPECT_TRUE(host.emitted.empty()) << payload;
    EXPECT_EQ(app.pending_deep_link.take(), std::nullopt) << payload;
  }
}

// Links are parsed and written in their standard form before any check.
TEST_F(DeepLinkTest, LinksAreNormalisedBeforeTheSchemeIsChecked) {
  struct Case {
    std::string given;
    std::optional<std::string> parsed;
  };
  for (const Case& c : {Case{"BRISEL://x", "brisel://x"}, Case{"Brisel://unir#k=1", "brisel://unir#k=1"},
                        Case{"brisel://a b", "brisel://a%20b"}, Case{"brisel://a%20b", "brisel://a%20b"},
                        Case{"brisel://x/a\tb", "brisel://x/a%09b"}, Case{"brisel://x?n=\xc3\xb1", "brisel://x?n=%C3%B1"},
                        Case{" brisel://x", std::nullopt}, Case{std::string("brisel://a\0b", 12), std::nullopt}})
    EXPECT_EQ(parse_url(c.given), c.parsed) << c.given;

  EXPECT_EQ(deep_links_in_args({"--autostart", "BRISEL://x", "brisel://a b", "https://otro.sitio/x"}),
            (std::vector<std::string>{"brisel://x", "brisel://a%20b"}));
  deep_link_listener(app, R"(["BRISEL://uno", "brisel://a b"])");
  EXPECT_EQ(names(), (std::vector<std::string>{"tray=show", "deep-link=brisel://uno", "tray=show",
                                               "deep-link=brisel://a%20b"}));
}

TEST_F(DeepLinkTest, StartupLinkKeepsOnlyTheFirstAndSkipsTheChecks) {
  const std::string long_link = "brisel://" + std::string(500, 'b');
  // The first link has 509 characters, over the listener's limit of 400, and is still kept whole.
  keep_startup_link(app, deep_links_in_args({"--autostart", long_link, "brisel://segundo"}));
  EXPECT_EQ(app.pending_deep_link.take(), long_link);
  keep_startup_link(app, deep_links_in_args({"--autostart"}));
  EXPECT_EQ(app.pending_deep_link.take(), std::nullopt);
}

}  // namespace
}  // namespace brisel
