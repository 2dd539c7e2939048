/*
 * Checks the windows that open around the panel: the popup, the toasts and the quick-capture
 * window. They normally go on the panel's monitor, though some popup kinds prefer the primary one.
 * The rectangle is computed for that monitor's scale, put through the shared placement record and
 * applied before the window is shown, so a popup whose placement fails stays hidden. Tests set the
 * panel's geometry in the fake screens, then compare the recorded rectangle and the log of
 * operations.
 */
#include "app/windows/popup.h"

#include <gtest/gtest.h>

#include "layout/monitor_fixture.h"
#include "platform/fake/fake_host.h"

namespace brisel {
namespace {

using testing::laptop;
using testing::retina;

struct PopupTest : ::testing::Test {
  FakeHost host;
  App app{host};
  FakeScreens& screens = host.screens_;

  // Also called between cases. Assigning an empty Geometry first discards what an earlier case
  // left, such as a content offset, before the panel's position, size and monitor are filled in.
  void SetUp() override {
    screens.monitor_list = {laptop("A"), retina(1440, "B")};
    screens.primary = 0;
    FakeScreens::Geometry& main = screens.geometry["main"] = {};
    main.outer = {1048, 37};
    main.size = {380, 851};
    main.monitor = 0;
  }

  std::optional<PlacedRect> placed(const std::string& label) {
    auto it = app.placements.by_label.find(label);
    if (it == app.placements.by_label.end()) return std::nullopt;
    return it->second;
  }
  // Sizes and pad are logical: 280 x 300 becomes 560 x 600 on a monitor at scale 2. With side
  // "left" an anchored popup opens to the right of its control.
  static PopupReq req(std::string kind, std::optional<HitRect> anchor = std::nullopt) {
    return {.kind = kind, .width = 280, .height = 300, .pad = 16, .anchor = anchor, .side = "left"};
  }
};

TEST_F(PopupTest, ShowsBesideThePanelOrOnThePrimaryMonitor) {
  struct Case {
    std::string what;
    PopupReq req;
    std::size_t panel_monitor;
    std::optional<std::size_t> primary;
    PlacedRect want;
    bool pinned;
  };
  // The menu's control spans x 110 to 140 and y 740 to 770 on screen, its anchor plus the content
  // origin. Inside its pad of 16 the menu starts at 136 + 16 = 152, right of the control, and ends
  // at 486 + 300 - 16 = 770, level with its lower edge. On the primary monitor the popup is
  // centred: (1440 - 280) / 2 = 580, and 25 + (875 - 300) / 2 = 312.5 loses its half pixel.
  // Without a primary, an update uses the panel's monitor.
  const Case cases[] = {
      {"palette on the panel's monitor", req("palette"), 1, 0, {1440 + 1160, 50 + 245 - 32, 560, 600}, false},
      {"anchored menu beside its control", req("menu", HitRect{10, 700, 30, 30}), 0, 1, {136, 486, 280, 300}, false},
      {"update on the primary monitor", req("update"), 1, 0, {580, 312, 280, 300}, true},
      {"notice on the primary monitor", req("notice"), 1, 0, {580, 312, 280, 300}, false},
      {"update without a primary monitor", req("update"), 1, std::nullopt, {1440 + 1160, 50 + 575, 560, 600}, true},
  };
  for (const Case& c : cases) {
    SetUp();
    host.ops.clear();
    screens.geometry["main"].monitor = c.panel_monitor;
    screens.geometry["main"].outer = {90, 30};
    screens.geometry["main"].content_offset = {10, 10};  // content at (100, 40)
    screens.primary = c.primary;
    // Starts from the opposite value, so the call has to write the flag whether it pins or unpins.
    app.popup_pinned = !c.pinned;
    ASSERT_TRUE(show_popup(app, c.req)) << c.what;
    EXPECT_EQ(placed("popup"), c.want) << c.what;
    EXPECT_EQ(app.popup_pinned.load(), c.pinned) << c.what;
    // Move, size and move come first, then show and focus. ASSERT stops the test before the
    // indexed reads below could run past the end.
    ASSERT_EQ(host.ops.size(), 5u) << c.what;
    EXPECT_EQ(host.ops[3], "show popup");
    EXPECT_EQ(host.ops[4], "focus popup");
  }
}

TEST_F(PopupTest, ShowFailures) {
  struct Case {
    std::string what;
    std::function<void(FakeHost&)> arrange;
    PopupReq req;
    std::string error;
  };
  // An anchor is given in the panel's content coordinates, so the content-position case passes one
  // to make the call ask for that origin. The placement case fails at the size, after the first
  // move has gone through.
  const Case cases[] = {
      {"no popup window", [](FakeHost& h) { h.windows_.erase("popup"); }, req("palette"), "Falta la ventana flotante"},
      {"no main window", [](FakeHost& h) { h.windows_.erase("main"); }, req("palette"), "Falta la ventana del panel"},
      {"panel off every monitor", [](FakeHost& h) { h.screens_.geometry["main"].monitor.reset(); }, req("menu"),
       "No se encontró el monitor"},
      {"panel monitor unknown", [](FakeHost& h) { h.screens_.failures["current main"] = "sin monitor"; },
       req("palette"), "sin monitor"},
      {"content position unknown", [](FakeHost& h) { h.screens_.failures["inner_position main"] = "sin origen"; },
       req("menu", HitRect{0, 0, 1, 1}), "sin origen"},
      {"placement", [](FakeHost& h) { h.screens_.failures["size popup"] = "sin tamaño"; }, req("palette"),
       "sin tamaño"},
  };
  for (const Case& c : cases) {
    FakeHost h;
    App a{h};
    h.screens_.monitor_list = {laptop()};
    // Set before arrange runs, since one case takes the monitor away again.
    h.screens_.geometry["main"].monitor = 0;
    c.arrange(h);
    auto shown = show_popup(a, c.req);
    ASSERT_FALSE(shown) << c.what;
    EXPECT_EQ(shown.error(), c.error) << c.what;
    EXPECT_FALSE(h.visible_.contains("popup")) << c.what;
  }
}

TEST_F(PopupTest, ResizeKeepsThePlacedPositionOrOnlyResizes) {
  screens.geometry["popup"].scale = 2;
  ASSERT_TRUE(resize_popup(app, 100, 50));  // never shown: the window's own scale, nothing recorded
  // 100 x 50 at the window's scale of 2 gives 200 x 100. With no recorded position there is
  // nothing to move to.
  EXPECT_EQ(host.ops, std::vector<std::string>{"size 200x100 popup"});
  EXPECT_FALSE(placed("popup"));
  EXPECT_TRUE(host.timers.empty());

  ASSERT_TRUE(show_popup(app, req("palette")));
  host.ops.clear();
  screens.geometry["popup"].monitor = 0;  // its monitor's scale, 1, wins over the window's
  // 580,131 comes from the record made when the popup was shown, so resizing keeps its corner. The
  // height is recorded as 0 and applied as 1.
  ASSERT_TRUE(resize_popup(app, 320, 0));
  EXPECT_EQ(placed("popup"), (PlacedRect{580, 131, 320, 0}));
  EXPECT_EQ(host.ops, (std::vector<std::string>{"move 580,131 popup", "size 320x1 popup", "move 580,131 popup"}));
  EXPECT_EQ(host.timers.size(), 2u);  // one re-check per placement

  // Without a monitor the window's own scale is needed, so its failure surfaces. Once the window
  // is gone that is reported instead, although the scale failure is still set.
  screens.geometry["popup"].monitor.reset();
  screens.failures["scale popup"] = "sin escala";
  EXPECT_EQ(resize_popup(app, 1, 1).error(), "sin escala");
  host.windows_.erase("popup");
  EXPECT_EQ(resize_popup(app, 1, 1).error(), "Falta la ventana flotante");
}

TEST_F(PopupTest, ToastsBesideThePanel) {
  const ToastsReq right{.width = 360, .height = 300, .pad = 16, .side = "right"};
  // Beside a panel on the right the toasts go to its left: inside the pad their right edge is 694
  // + 360 - 16 = 1038, 10 pixels short of the panel's left edge at 1048. They are shown without
  // taking the focus.
  ASSERT_TRUE(place_toasts(app, right));
  EXPECT_EQ(placed("toasts"), (PlacedRect{694, 592, 360, 300}));
  EXPECT_EQ(host.ops.back(), "show toasts");

  host.ops.clear();  // already visible: only moved
  ASSERT_TRUE(place_toasts(app, right));
  EXPECT_EQ(host.ops.size(), 3u);
  EXPECT_EQ(host.ops.back(), "move 694,592 toasts");

  hide_toasts(app);
  EXPECT_FALSE(host.visible_.contains("toasts"));

  // The faults pile up and none is removed, so each new error shows what is looked up earlier: the
  // toasts window, then the main window, then the panel's monitor, then its size.
  screens.failures["outer_size main"] = "sin tamaño";
  EXPECT_EQ(place_toasts(app, right).error(), "sin tamaño");
  screens.geometry["main"].monitor.reset();
  EXPECT_EQ(place_toasts(app, right).error(), "No se encontró el monitor");
  host.windows_.erase("main");
  EXPECT_EQ(place_toasts(app, right).error(), "Falta la ventana del panel");
  host.windows_.erase("toasts");
  EXPECT_EQ(place_toasts(app, right).error(), "Falta la ventana de avisos");
  hide_toasts(app);  // absent: nothing
}

TEST_F(PopupTest, QuickCaptureOnThePanelsMonitor) {
  screens.monitor_list[0] = testing::monitor(0, 0, 1440, 900, {0, 25, 1440, 875});
  ASSERT_TRUE(show_quick_window(app));
  // Centred across the monitor: (1440 - 580) / 2 = 430.
  EXPECT_EQ(placed("quick"), (PlacedRect{430, 162, 580, 132}));
  EXPECT_EQ(host.ops.back(), "focus quick");
  ASSERT_TRUE(hide_quick_window(app));
  EXPECT_FALSE(host.visible_.contains("quick"));

  // Without the panel's monitor it shows where it is.
  FakeHost h;
  App a{h};
  // A failed monitor query is no error here: the log below has no move or size before the show.
  h.screens_.failures["current main"] = "x";
  ASSERT_TRUE(show_quick_window(a));
  EXPECT_EQ(h.ops, (std::vector<std::string>{"show quick", "focus quick"}));

  h.windows_.erase("quick");
  // Showing a missing window is an error, while hiding one succeeds.
  EXPECT_EQ(show_quick_window(a).error(), "Falta la ventana de captura rápida");
  EXPECT_TRUE(hide_quick_window(a));
}

}  // namespace
}  // namespace brisel
