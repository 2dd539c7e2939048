/*
 * Runs start-up in its two stages against FakeHost. `setup_app` reads the start-up links and
 * prepares the windows; `setup_background` must follow it and adds the tray and the timers. Either
 * can fail, and its result is checked before going on. The last test covers the separate thread
 * used for configuration.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include "app/deep_link.h"
#include "platform/fake/fake_host.h"

namespace brisel {
namespace {

TEST(SetupTest, BuildsTrayListensKeepsLinkAndDressesWindows) {
  FakeHost host;
  App app{host};
  host.launch_links = std::vector<std::string>{"brisel://inicio", "brisel://otro"};
  ASSERT_TRUE(setup_app(app));
  EXPECT_TRUE(host.tray.empty());  // the tray and the watchers wait for the first page
  EXPECT_TRUE(host.timers.empty());
  ASSERT_TRUE(setup_background(app));

  ASSERT_EQ(host.tray.size(), 8u);
  std::vector<std::string> ids;
  for (auto& item : host.tray) ids.push_back(item.id);
  // The two empty ids among the eight items are separators, so "quit" sits at index 7.
  EXPECT_EQ(ids, (std::vector<std::string>{"toggle", "quick", "note", "", "pause", "settings", "", "quit"}));
  EXPECT_EQ(host.tray[7].label, "Salir de Brisel");
  EXPECT_EQ(host.tray_tooltip, "Brisel");

  ASSERT_TRUE(host.deep_link_listener);  // listening before the start-up link is read
  EXPECT_EQ(host.ops.front(), "read startup links");
  EXPECT_EQ(app.pending_deep_link.take(), "brisel://inicio");
  EXPECT_TRUE(host.threads.empty());  // the displays are watched on the main loop
  EXPECT_FALSE(host.timers.empty());
  EXPECT_EQ(host.ops, (std::vector<std::string>{"read startup links", "glass off main", "glass on main",
                                                "stick main", "stick quick", "stick popup", "stick toasts",
                                                "stick island", "raise island"}));
  // The start-up link is only stored, to be taken later; no event announces it.
  EXPECT_TRUE(host.emitted.empty());
}

TEST(SetupTest, NoIslandAndNoStartupLinkStillSucceed) {
  FakeHost host;
  App app{host};
  // A missing island window is skipped and not treated as a failure.
  host.windows_.erase("island");
  ASSERT_TRUE(setup_app(app));
  EXPECT_EQ(std::ranges::count(host.ops, std::string("raise island")), 0);
  EXPECT_EQ(app.pending_deep_link.take(), std::nullopt);
}

TEST(SetupTest, TrayFailureEndsSetup) {
  FakeHost host;
  App app{host};
  host.tray_failure = "sin bandeja";
  ASSERT_TRUE(setup_app(app));
  // The tray belongs to the second stage, so the first still succeeds. The host's error text comes
  // through unchanged.
  auto result = setup_background(app);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "sin bandeja");
}

TEST(SetupTest, ConfigThreadHasItsOwnLargeStack) {
  std::size_t stack = 0;
  // The size is read from inside the thread, and the lambda writes to a local by reference, so the
  // call has to finish the thread before returning. The minimum, 8u << 20, is 8388608 bytes.
  ASSERT_TRUE(run_on_config_thread([&] {
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
  }));
  EXPECT_GE(stack, 8u << 20);
}

}  // namespace
}  // namespace brisel
