/*
 * Checks how the panel window is laid out, centred, raised, shown and given its glass effect, with
 * a fake host in place of the desktop. The layout calls turn a request in logical pixels into a
 * physical rectangle on one monitor, which the tests read back from the app's placement record
 * under the window's label. Showing, hiding and glass are checked through the fake's ordered log
 * of operations. Failures are texts planted in the fake screens under an operation name, and are
 * expected back unchanged as the error.
 */
#include "app/windows/panel.h"

#include <gtest/gtest.h>

#include "layout/monitor_fixture.h"
#include "platform/fake/fake_host.h"

namespace brisel {
namespace {

using testing::laptop;
using testing::panel;
using testing::retina;

struct PanelTest : ::testing::Test {
  FakeHost host;
  App app{host};
  FakeScreens& screens = host.screens_;

  void SetUp() override {
    // A is 1440 x 900 at 0,0 with scale 1; B is 2880 x 1800 at 1440,0 with scale 2. B is the
    // primary, so falling back to the primary and falling back to the first monitor give different
    // rectangles.
    screens.monitor_list = {laptop("A"), retina(1440, "B")};
    screens.primary = 1;
  }
  // at() throws for a label without a record, so a missing placement fails the test instead of
  // comparing a default rectangle.
  PlacedRect placed(const std::string& label) { return app.placements.by_label.at(label); }
};

TEST_F(PanelTest, LayoutPlacesTheCallingWindowOnTheChosenMonitor) {
  // A floating panel keeps 12 pixels from the edges: 1048 + 380 = 1428 on a monitor 1440 wide, and
  // 37 + 851 = 888 on one 900 high.
  const PanelLayout right = panel("right", "floating", 380);
  ASSERT_TRUE(set_panel_layout(app, "main", right));
  EXPECT_EQ(placed("main"), (PlacedRect{1048, 37, 380, 851}));

  PanelLayout beyond = right;
  beyond.monitor = 7;  // the primary monitor, at scale 2
  // Docked leaves no such margin: 380 becomes 760 at scale 2 and ends at 4320, B's right edge, and
  // the height runs from 50 down to 1800.
  beyond.mode = "docked";
  ASSERT_TRUE(set_panel_layout(app, "main", beyond));
  EXPECT_EQ(placed("main"), (PlacedRect{1440 + 2880 - 760, 50, 760, 1750}));

  // 600 becomes 1200 at scale 2, which leaves 1680 of B's width, half of it (840) on the left.
  const PanelLayout top = panel("top", "floating", 600, true, std::nullopt, 1);
  ASSERT_TRUE(set_panel_layout(app, "quick", top));  // the window that called
  EXPECT_EQ(placed("quick"), (PlacedRect{1440 + 840, 116, 1200, 1120}));  // under the island's band
}

TEST_F(PanelTest, FailedLayoutIsLoggedOnceAndAnswered) {
  struct Case {
    std::string what;
    std::function<void(FakeScreens&)> arrange;
    std::string error;
  };
  const Case cases[] = {
      {"no monitor", [](FakeScreens& s) { s.monitor_list.clear(); s.primary.reset(); },
       "No se encontró ningún monitor"},
      {"monitor query", [](FakeScreens& s) { s.failures["monitors"] = "sin respuesta"; }, "sin respuesta"},
      {"placement", [](FakeScreens& s) { s.failures["move main"] = "no se movió"; }, "no se movió"},
  };
  for (const Case& c : cases) {
    // SetUp restores the monitors that an earlier case cleared but leaves the failures alone,
    // hence the separate clear.
    SetUp();
    screens.failures.clear();
    c.arrange(screens);
    ::testing::internal::CaptureStderr();
    // Nothing else runs while stderr is captured, so comparing the whole text also proves that the
    // failure is logged once.
    auto done = set_panel_layout(app, "main", panel("right", "autohide", 380));
    std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(done) << c.what;
    EXPECT_EQ(done.error(), c.error);
    EXPECT_EQ(log, "[brisel] set_panel_layout (autohide) falló: " + c.error + "\n");
  }
}

TEST_F(PanelTest, CentredDialogUsesTheCurrentMonitorElseThePrimary) {
  screens.geometry["main"].monitor = 0;
  // An oversized request is cut down to leave 16 pixels a side: 1440 - 32 = 1408 wide, and 41 +
  // 843 = 884 on a monitor 900 high.
  ASSERT_TRUE(set_centered_window(app, "main", 3000, 3000));
  EXPECT_EQ(placed("main"), (PlacedRect{16, 41, 1408, 843}));

  screens.geometry["main"].monitor.reset();  // off every monitor: the primary one
  // At scale 2 the dialog is 1200 x 800, centred in the 1750 pixels below B's top 50: (1750 - 800)
  // / 2 = 475.
  ASSERT_TRUE(set_centered_window(app, "main", 600, 400));
  EXPECT_EQ(placed("main"), (PlacedRect{1440 + 840, 50 + 475, 1200, 800}));

  screens.primary.reset();
  EXPECT_EQ(set_centered_window(app, "main", 600, 400).error(), "No se encontró ningún monitor");

  screens.geometry["main"].monitor = 0;
  screens.failures["primary"] = "sin primario";  // asked even when the current monitor is known
  EXPECT_EQ(set_centered_window(app, "main", 600, 400).error(), "sin primario");
  // Assigning a new map drops the primary failure, so this error comes from the current-monitor
  // query.
  screens.failures = {{"current main", "sin monitor actual"}};
  EXPECT_EQ(set_centered_window(app, "main", 600, 400).error(), "sin monitor actual");
}

TEST_F(PanelTest, OnTopAndVisibilityActOnMain) {
  ASSERT_TRUE(set_panel_on_top(app, true));
  screens.failures["on_top main"] = "el gestor no quiso";
  EXPECT_EQ(set_panel_on_top(app, false).error(), "el gestor no quiso");

  struct Case {
    bool visible, focus;
    std::vector<std::string> ops;
  };
  // Focusing also restores a minimized window, between showing and focusing it. Without focus the
  // window is shown and nothing more, and when hiding the focus flag has no effect.
  for (const Case& c : {Case{true, true, {"show main", "unminimize main", "focus main"}},
                        Case{true, false, {"show main"}}, Case{false, true, {"hide main"}},
                        Case{false, false, {"hide main"}}}) {
    host.ops.clear();
    ASSERT_TRUE(set_panel_visible(app, c.visible, c.focus));
    EXPECT_EQ(host.ops, c.ops) << c.visible << c.focus;
  }

  host.windows_.erase("main");
  EXPECT_EQ(set_panel_on_top(app, true).error(), "Falta la ventana del panel");
  EXPECT_EQ(set_panel_visible(app, true, true).error(), "Falta la ventana del panel");
}

TEST_F(PanelTest, GlassIsRemovedAndPutBackUnlessReduced) {
  // The effect is taken off first whichever flag is passed; the flag decides whether it is put
  // back on.
  apply_glass(app, "popup", true);
  EXPECT_EQ(host.ops, std::vector<std::string>{"glass off popup"});
  host.ops.clear();
  apply_glass(app, "popup", false);
  EXPECT_EQ(host.ops, (std::vector<std::string>{"glass off popup", "glass on popup"}));
}

}  // namespace
}  // namespace brisel
