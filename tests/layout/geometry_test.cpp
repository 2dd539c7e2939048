/*
 * Checks where panels, popups, toasts, quick capture and the island are placed on a monitor, along
 * with the pixel conversions and the pointer tests for the island. Requested sizes are logical
 * pixels and the resulting rectangles are physical ones, so a scale of 2 doubles a width of 600 to
 * 1200. The placement tests are tables of worked examples, compared as text so that a failure
 * prints both rectangles readably.
 */
#include "layout/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "layout/monitor_fixture.h"
#include "layout/units.h"

namespace brisel {
namespace {

using testing::laptop;
using testing::monitor;
using testing::retina;

// Writes a rectangle as position and size, for example "840,116 1200x1120".
std::string show(const PlacedRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

TEST(UnitsTest, LogicalToPhysicalRoundsHalvesAwayFromZeroAndSaturates) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double v, scale;
    std::int32_t want;
  };
  // Rounding comes after the multiplication: 1.25 at scale 2 is 2.5 and becomes 3. A product that
  // is not a number gives 0, and one outside the 32-bit range stops at the nearer limit.
  for (Case c : {Case{1.5, 1, 2}, Case{2.5, 1, 3}, Case{-1.5, 1, -2}, Case{1.25, 2, 3}, Case{380, 1.5, 570},
                 Case{nan, 1, 0}, Case{1, nan, 0}, Case{1e12, 1, std::numeric_limits<std::int32_t>::max()},
                 Case{-1e12, 1, std::numeric_limits<std::int32_t>::min()},
                 Case{inf, 1, std::numeric_limits<std::int32_t>::max()}})
    EXPECT_EQ(to_physical(c.v, c.scale), c.want) << c.v << " * " << c.scale;
}

TEST(UnitsTest, PhysicalToLogicalRoundsAndSaturates) {
  EXPECT_EQ(to_logical(2880, 2), 1440u);
  EXPECT_EQ(to_logical(1801, 2), 901u);  // 900.5
  // 1000 / 1.5 is 666.67, which rounds up.
  EXPECT_EQ(to_logical(1000, 1.5), 667u);
  // Dividing by a zero scale gives infinity here, which stops at the largest value.
  EXPECT_EQ(to_logical(5, 0), std::numeric_limits<std::uint32_t>::max());
  EXPECT_EQ(to_logical(0, 0), 0u);  // not a number
}

TEST(PanelGeometryTest, WorkedExamples) {
  auto side = [](std::string side, std::string mode, double width, bool strip = false) {
    return testing::panel(side, mode, width, strip);
  };
  // Smaller than the minimum sheet of 200 by 200, to show which rule wins when nothing fits.
  const Monitor tiny = monitor(0, 0, 150, 120, {0, 0, 150, 120});
  struct Case {
    std::string what;
    PlacedRect got, want;
  };
  // The first sheet is 600 * 2 = 1200 wide, so x is (2880 - 1200) / 2 = 840 and y is 58 * 2 = 116.
  // An oversized sheet keeps 8 pixels free at the sides and bottom: 1440 - 16 = 1424. A floating
  // side panel keeps 12 on each side, so x is 1440 - 380 - 12 = 1048, while a docked one touches
  // the edges. Minimum sizes win over the work area: the tiny one leaves a side panel 120 - 24 =
  // 96 high, which is raised to 200.
  const Case cases[] = {
      // The sheet starts under the island's band of 58 at the monitor's top.
      {"top sheet, scale 2, default height", top_sheet_rect(retina(), 600, std::nullopt), {840, 116, 1200, 1120}},
      {"top sheet with height", top_sheet_rect(laptop(), 600, 300), {420, 58, 600, 300}},
      {"top sheet wider and taller than the work area", top_sheet_rect(laptop(), 5000, 5000), {8, 58, 1424, 834}},
      {"top sheet under a bar taller than the band", top_sheet_rect(monitor(0, 0, 1440, 900, {0, 80, 1440, 820}), 600, 300),
       {420, 88, 600, 300}},
      {"top sheet never under 200", top_sheet_rect(tiny, 50, 50), {-25, 58, 200, 200}},
      {"right, floating", side_panel_rect(laptop(), side("right", "floating", 380)), {1048, 37, 380, 851}},
      {"right, docked", side_panel_rect(laptop(), side("right", "docked", 380)), {1060, 25, 380, 875}},
      {"left, autohide", side_panel_rect(laptop(), side("left", "autohide", 380)), {12, 37, 380, 851}},
      {"left strip, scale 2", side_panel_rect(retina(), side("left", "floating", 380, true)), {0, 50, 12, 1750}},
      {"right strip, scale 2", side_panel_rect(retina(), side("right", "floating", 380, true)), {2868, 50, 12, 1750}},
      {"side panel wider than the work area", side_panel_rect(laptop(), side("right", "docked", 9000)),
       {0, 25, 1440, 875}},
      {"side panel on a tiny work area", side_panel_rect(tiny, side("left", "floating", 380)), {12, 12, 126, 200}},
      {"height is ignored at the side",
       side_panel_rect(laptop(), testing::panel("left", "docked", 300, false, 100)),
       {0, 25, 300, 875}},
      {"centred dialog", centered_rect(laptop(), 600, 400), {420, 262, 600, 400}},
      {"centred dialog larger than the work area", centered_rect(laptop(), 3000, 3000), {16, 41, 1408, 843}},
      // The gap is 32 times 1.3 truncated (41), not rounded (42).
      {"centred dialog at scale 1.3", centered_rect(monitor(0, 0, 2000, 1000, {0, 0, 2000, 1000}, 1.3), 3000, 3000),
       {20, 20, 1959, 959}},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.got), show(c.want)) << c.what;
}

TEST(PopupGeometryTest, WorkedExamples) {
  auto req = [](std::string kind, double w, double h, std::optional<HitRect> anchor = std::nullopt,
                std::string side = "left") {
    return PopupReq{.kind = kind, .width = w, .height = h, .pad = 16, .anchor = anchor, .side = side};
  };
  // The point from which anchors are measured, in physical pixels. The scale 2 row therefore
  // passes 200,80 for the same place, while its anchor keeps the logical numbers.
  const Point content{100, 40};
  // One control lies in each half of the monitor, which decides whether the menu lines up with the
  // control's bottom or its top.
  const HitRect low_control{10, 700, 30, 30}, high_control{10, 100, 30, 30};
  struct Case {
    std::string what;
    PlacedRect got, want;
  };
  // The pad of 16 is part of the popup's size, so it may hang over an edge. In the upper half y is
  // 40 + 100 - 16 = 124; in the lower half it is 40 + 700 + 30 + 16 - 300 = 486. For a right panel
  // the menu opens to the left and would leave the work area, so x is held at 0 - 16 = -16.
  const Case cases[] = {
      {"palette", popup_rect(laptop(), req("palette", 600, 400), content), {420, 131, 600, 400}},
      {"unknown kind is a palette", popup_rect(laptop(), req("otro", 600, 400), content), {420, 131, 600, 400}},
      {"menu without anchor is a palette", popup_rect(laptop(), req("menu", 600, 400), content), {420, 131, 600, 400}},
      {"menu, lower half, left panel", popup_rect(laptop(), req("menu", 280, 300, low_control), content),
       {136, 486, 280, 300}},
      {"menu, lower half, right panel (clamped)",
       popup_rect(laptop(), req("menu", 280, 300, low_control, "right"), content), {-16, 486, 280, 300}},
      {"menu, upper half", popup_rect(laptop(), req("menu", 280, 300, high_control), content), {136, 124, 280, 300}},
      {"anchored menu at scale 2", popup_rect(retina(), req("menu", 280, 300, high_control), Point{200, 80}),
       {272, 248, 560, 600}},
      {"update centred", popup_rect(laptop(), req("update", 600, 400), content), {420, 262, 600, 400}},
      {"notice centred", popup_rect(laptop(), req("notice", 600, 400), content), {420, 262, 600, 400}},
      {"wider and taller than the work area with margins", popup_rect(laptop(), req("palette", 2000, 1000), content),
       {-16, 9, 2000, 1000}},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.got), show(c.want)) << c.what;
}

TEST(SmallWindowGeometryTest, WorkedExamples) {
  const ToastsReq right{.width = 360, .height = 300, .pad = 16, .side = "right"};
  const ToastsReq left{.width = 360, .height = 300, .pad = 16, .side = "left"};
  struct Case {
    std::string what;
    PlacedRect got, want;
  };
  // Beside a left panel, x is 12 + 380 + 10 - 16 = 386: the panel's right edge and a gap of 10,
  // less the pad. Without room there, x is held at 1440 - 360 + 16 = 1096. The island is centred
  // on the monitor and starts at its very top, so on the second monitor x is 1440 + (1920 - 360) /
  // 2 = 2220 and y is -200.
  const Case cases[] = {
      {"toasts left of a right panel", toasts_rect(laptop(), right, {1048, 37}, {380, 851}), {694, 592, 360, 300}},
      {"toasts right of a left panel", toasts_rect(laptop(), left, {12, 37}, {380, 851}), {386, 592, 360, 300}},
      {"toasts kept on the work area", toasts_rect(laptop(), left, {1048, 37}, {380, 851}), {1096, 592, 360, 300}},
      {"quick capture", quick_rect(monitor(0, 0, 1440, 900, {0, 25, 1440, 875})), {430, 162, 580, 132}},
      {"quick capture, scale 2, second monitor", quick_rect(retina(1440)), {2300, 324, 1160, 264}},
      {"island, scale 2", island_rect(retina(), 360, 48), {1080, 0, 720, 96}},
      {"island, second monitor", island_rect(monitor(1440, -200, 1920, 1080, {1440, -200, 1920, 1080}), 360, 48),
       {2220, -200, 360, 48}},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.got), show(c.want)) << c.what;
}

TEST(IslandGeometryTest, EdgeZoneAndNearness) {
  const EdgeZone zone = edge_zone_of(retina());
  // Left, top, right and bottom in physical pixels: 200 logical pixels to each side of the centre
  // at 1440, and 4 down from the top.
  EXPECT_EQ(zone, (EdgeZone{1040, 0, 1840, 8}));
  struct Case {
    double x, y;
    bool near;
  };
  // The borders belong to the zone, and one pixel above the top still counts, but two do not.
  for (Case c : {Case{1440, -1, true}, Case{1039, -1, false}, Case{1040, 0, true}, Case{1840, 8, true},
                 Case{1841, 0, false}, Case{1440, -2, false}, Case{1440, 9, false}})
    EXPECT_EQ(near_edge(zone, c.x, c.y), c.near) << c.x << "," << c.y;
  EXPECT_FALSE(near_edge(std::nullopt, 1440, 0));
  // An odd width puts the centre at -1001 + 500.5 = -500.5, and the zone keeps that half pixel
  // instead of rounding it.
  EXPECT_EQ(edge_zone_of(monitor(-1001, 10, 1001, 800, {}, 1)), (EdgeZone{-700.5, 10, -300.5, 14}));
}

TEST(IslandGeometryTest, HitsWithinTwoPixels) {
  const std::vector<HitRect> rects = {{10, 10, 100, 20}, {200, 0, 10, 10}};
  struct Case {
    double x, y;
    bool hit;
  };
  // The first rectangle reaches from 8 to 112 across and from 8 to 32 down once the two pixels are
  // added, borders included. The point 150,5 lies between the two rectangles and hits neither.
  for (Case c : {Case{50, 20, true}, Case{8, 20, true}, Case{7, 20, false}, Case{112, 32, true},
                 Case{113, 20, false}, Case{50, 7, false}, Case{205, -2, true}, Case{150, 5, false}})
    EXPECT_EQ(hits_island(rects, c.x, c.y), c.hit) << c.x << "," << c.y;
  // With no rectangles nothing is hit, not even at the origin.
  EXPECT_FALSE(hits_island({}, 0, 0));
}

}  // namespace
}  // namespace brisel
