/*
 * Checks the path a window placement takes: choose a monitor, record the rectangle under the
 * window's label, move and size the window within limits, then look again a few times in case
 * something moved it. The record drives the later steps: re-applying reads it, and a running
 * re-check gives up once it holds another rectangle. Tests plant monitors and failures in the fake
 * screens and compare the ordered log of window operations. The re-check's pauses are read from
 * the fake timers, not waited for.
 */
#include "app/windows/place.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/windows/reapply.h"
#include "layout/monitor_fixture.h"
#include "platform/fake/fake_host.h"

namespace brisel {
namespace {

using std::chrono::milliseconds;
using testing::laptop;
using testing::retina;

// Kept apart from the gtest fixture so that a test can build a fresh one per case, while PlaceTest
// inherits the same members. host stays first, because app and screens are initialised from it.
struct Stage {
  FakeHost host;
  App app{host};
  FakeScreens& screens = host.screens_;

  // Returns nothing for an unrecorded label, and adds no entry as operator[] would.
  std::optional<PlacedRect> recorded(const std::string& label) {
    auto it = app.placements.by_label.find(label);
    if (it == app.placements.by_label.end()) return std::nullopt;
    return it->second;
  }
};

struct PlaceTest : ::testing::Test, Stage {};

TEST_F(PlaceTest, MonitorByIndexFallsBackToPrimaryThenFirst) {
  struct Case {
    std::string what;
    std::vector<Monitor> list;
    std::optional<std::size_t> primary;
    std::size_t index;
    std::map<std::string, std::string, std::less<>> failures;
    std::string want;  // the monitor's name or the error text
  };
  const std::vector<Monitor> two = {laptop("A"), retina(1440, "B")};
  // An index in range never asks for the primary, so a failing primary query does not matter
  // there. Beyond the list the primary comes before the first monitor, but a failed primary query
  // is returned as the error and does not fall through to the first.
  const Case cases[] = {
      {"in range", two, 0, 1, {}, "B"},
      {"beyond the list: primary", two, 1, 5, {}, "B"},
      {"beyond the list, no primary: first", two, std::nullopt, 5, {}, "A"},
      {"no monitor at all", {}, std::nullopt, 0, {}, "No se encontró ningún monitor"},
      {"list fails", two, 0, 0, {{"monitors", "sin pantalla"}}, "sin pantalla"},
      {"primary query fails when needed", two, 0, 2, {{"primary", "sin primario"}}, "sin primario"},
      {"primary query not needed in range", two, 0, 0, {{"primary", "sin primario"}}, "A"},
  };
  for (const Case& c : cases) {
    screens.monitor_list = c.list;
    screens.primary = c.primary;
    screens.failures = c.failures;
    auto got = monitor_by_index(app, "main", c.index);
    // Folds the result and the error into one string, so that one column can hold either outcome.
    EXPECT_EQ(got ? got->name.value_or("?") : got.error(), c.want) << c.what;
  }
}

TEST_F(PlaceTest, PlaceWindowRecordsAppliesAndStartsOneRecheck) {
  ASSERT_TRUE(place_window(app, "popup", {10, 20, 300, 200}));
  // One application is three operations, with the position set both before and after the size.
  EXPECT_EQ(host.ops, (std::vector<std::string>{"move 10,20 popup", "size 300x200 popup", "move 10,20 popup"}));
  EXPECT_EQ(recorded("popup"), (PlacedRect{10, 20, 300, 200}));
  EXPECT_EQ(host.timers.size(), 1u);

  // A later placement replaces the entry.
  ASSERT_TRUE(place_window(app, "popup", {0, 0, 100, 100}));
  EXPECT_EQ(recorded("popup"), (PlacedRect{0, 0, 100, 100}));
  EXPECT_EQ(app.placements.by_label.size(), 1u);
}

TEST_F(PlaceTest, EmptySizesApplyAsOnePixelButAreRecordedAsAsked) {
  // Both 0 and -3 are raised to 1 on the way to the window. The record keeps the raw values, so it
  // tells what the caller asked for, not what the window got. Index 1 in the log is the size,
  // between the two moves.
  ASSERT_TRUE(place_window(app, "island", {5, 0, 0, -3}));
  EXPECT_EQ(host.ops[1], "size 1x1 island");
  EXPECT_EQ(recorded("island"), (PlacedRect{5, 0, 0, -3}));
}

// A page asking for a window a billion pixels wide must not reach the display server.
TEST_F(PlaceTest, SizesAndPositionsStayWithinReachOfTheMonitors) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max(), kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::string what;
    std::vector<Monitor> list;
    PlacedRect asked;
    std::vector<std::string> ops;
  };
  const std::vector<Monitor> two = {laptop(), retina(1440)};  // together 4320 x 1800
  // A size may reach the span of the monitors together, and a position may lie up to one span
  // outside them: x runs from -4320 to 4320 + 4320 = 8640, and y from -1800 to 3600. Without
  // monitors the span is 16384 from 0, hence 32768 at the far end. Values within the limits pass
  // unchanged, like the height of 50.
  const Case cases[] = {
      {"inside: as asked", two, {10, 20, 300, 200}, {"move 10,20 toasts", "size 300x200 toasts", "move 10,20 toasts"}},
      {"huge", two, {kMax, kMax, kMax, kMax}, {"move 8640,3600 toasts", "size 4320x1800 toasts", "move 8640,3600 toasts"}},
      {"far off the other way", two, {kMin, -5000, 0, -3}, {"move -4320,-1800 toasts", "size 1x1 toasts", "move -4320,-1800 toasts"}},
      {"no monitor", {}, {kMax, kMin, kMax, 50}, {"move 32768,-16384 toasts", "size 16384x50 toasts", "move 32768,-16384 toasts"}},
  };
  for (const Case& c : cases) {
    screens.monitor_list = c.list;
    host.ops.clear();
    ASSERT_TRUE(place_window(app, "toasts", c.asked)) << c.what;
    EXPECT_EQ(host.ops, c.ops) << c.what;
  }
}

TEST_F(PlaceTest, FailedApplyKeepsTheEntryAndStopsAtTheFirstFailure) {
  // The rectangle is recorded before the window is touched, so it outlives the failure. A failed
  // operation is not logged: the single move means that the size failed and the second move was
  // not tried. No re-check starts either.
  screens.failures["size toasts"] = "no se pudo cambiar el tamaño";
  auto placed = place_window(app, "toasts", {1, 2, 3, 4});
  ASSERT_FALSE(placed);
  EXPECT_EQ(placed.error(), "no se pudo cambiar el tamaño");
  EXPECT_EQ(host.ops, std::vector<std::string>{"move 1,2 toasts"});
  EXPECT_EQ(recorded("toasts"), (PlacedRect{1, 2, 3, 4}));
  EXPECT_TRUE(host.timers.empty());

  // The scale-change re-application tries the same rectangle again.
  screens.failures.clear();
  host.ops.clear();
  reapply_placement(app, "toasts");
  EXPECT_EQ(host.ops, (std::vector<std::string>{"move 1,2 toasts", "size 3x4 toasts", "move 1,2 toasts"}));
}

// Runs the re-check on the fake host's timers, calling `between` at each pause.
struct Recheck {
  std::vector<milliseconds> pauses;
  // It returns void because ASSERT_EQ leaves the function with a bare return. The pause number
  // given to `between` counts from 1, and the call comes before the timer fires, so a change made
  // at pause n is what check n sees.
  void run(Stage& t, const std::string& label, const PlacedRect& rect, std::function<void(std::size_t)> between) {
    t.host.timers.clear();  // the one the placement started
    reapply_placement_later(t.app, label, rect);
    // A check sets either the next timer or none, so an empty list means the re-check has ended.
    // Two timers at once would mean two re-checks running side by side.
    while (!t.host.timers.empty()) {
      ASSERT_EQ(t.host.timers.size(), 1u);
      pauses.push_back(t.host.timers.front().first);
      between(pauses.size());
      t.host.tick_timers();
    }
  }
};

TEST_F(PlaceTest, RecheckPutsBackAWindowMovedSoonAfterAndLooksFourTimes) {
  const PlacedRect rect{1048, 37, 380, 851};
  ASSERT_TRUE(place_window(app, "main", rect));
  // Placing a window does not show it, and a check that finds it hidden ends the re-check, so the
  // test marks it visible itself.
  host.visible_.insert("main");
  host.ops.clear();
  Recheck check;
  // Checks 1, 3 and 4 find the window in place and log nothing; the second puts it back, which
  // gives the three operations below. A check that finds nothing wrong still sets the next timer.
  check.run(*this, "main", rect, [&](std::size_t n) {
    if (n == 2) screens.geometry["main"].outer = {1000, 0};  // the window manager moves it
  });
  EXPECT_EQ(check.pauses, (std::vector<milliseconds>{milliseconds(60), milliseconds(180), milliseconds(450),
                                                     milliseconds(1000)}));
  EXPECT_EQ(host.ops, (std::vector<std::string>{"move 1048,37 main", "size 380x851 main", "move 1048,37 main"}));
}

TEST_F(PlaceTest, RecheckEnds) {
  const PlacedRect rect{10, 10, 100, 100};
  struct Case {
    std::string what;
    std::function<void(Stage&)> at_second_pause;
    std::size_t pauses, reapplied;
  };
  // The window is out of place at each pause, so a check that is not stopped re-applies. Apart
  // from the second row, the cases pass the first check and stop at the second: 2 pauses, 1
  // re-application. The second row stores an equal rectangle, which counts as the same placement,
  // so all 4 checks run and log 12 operations.
  const Case cases[] = {
      {"a different placement", [](Stage& t) { t.app.placements.by_label["quick"] = {0, 0, 100, 100}; }, 2, 1},
      {"the same rectangle again keeps checking",
       [&](Stage& t) { t.app.placements.by_label["quick"] = rect; }, 4, 4},
      {"the window hides", [](Stage& t) { t.host.visible_.clear(); }, 2, 1},
      {"visibility unknown", [](Stage& t) { t.screens.failures["visible quick"] = "x"; }, 2, 1},
      {"position unreadable", [](Stage& t) { t.screens.failures["outer_position quick"] = "x"; }, 2, 1},
      {"size unreadable", [](Stage& t) { t.screens.failures["outer_size quick"] = "x"; }, 2, 1},
  };
  for (const Case& c : cases) {
    // Cases hide the window, plant failures or replace the record, so each gets its own stage.
    Stage t;
    ASSERT_TRUE(place_window(t.app, "quick", rect));
    t.host.visible_.insert("quick");
    t.host.ops.clear();
    Recheck check;
    check.run(t, "quick", rect, [&](std::size_t n) {
      if (n == 2) c.at_second_pause(t);
      // Needed before every check, because a re-application puts the fake window back in place.
      t.screens.geometry["quick"].outer = {99, 99};  // always out of place
    });
    EXPECT_EQ(check.pauses.size(), c.pauses) << c.what;
    EXPECT_EQ(t.host.ops.size(), 3 * c.reapplied) << c.what;
  }
}

TEST_F(PlaceTest, ReapplyPlacementNeedsAnEntryAndTheWindow) {
  // Without a record there is no rectangle to apply, and with a record but no window there is
  // nothing to apply it to. Both calls do nothing and report nothing.
  reapply_placement(app, "main");
  EXPECT_TRUE(host.ops.empty());
  app.placements.by_label["gone"] = {1, 1, 1, 1};
  reapply_placement(app, "gone");
  EXPECT_TRUE(host.ops.empty());
}

}  // namespace
}  // namespace brisel
