/*
 * Checks the monitor list returned as JSON and the watcher that announces display changes, both
 * against a fake host. Tests write monitors, a primary index and error texts into the fake
 * screens, call the code, then read the JSON, the emitted events or the pending timers. The
 * watcher keeps state between polls: a new arrangement has to be read twice before an event goes
 * out, so the order and number of polls decide the outcome. Timers are advanced by hand, not by
 * the clock.
 */
#include "app/windows/monitors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/windows/display_watch.h"
#include "layout/monitor_fixture.h"
#include "platform/fake/fake_host.h"

namespace brisel {
namespace {

using testing::laptop;
using testing::retina;

// Members are built in declaration order, so host must stay above app, which is constructed from
// it, and above screens, which is an alias into it. The monitor list starts out empty.
struct MonitorsTest : ::testing::Test {
  FakeHost host;
  App app{host};
  FakeScreens& screens = host.screens_;
};

TEST_F(MonitorsTest, ListsLogicalSizesNamesAndPrimary) {
  // Logical size is physical size divided by scale: the first monitor is 2880 pixels wide at scale
  // 2, so both entries come out as 1440 x 900.
  screens.monitor_list = {retina(0, "eDP-1"), laptop("HDMI-1")};
  screens.primary = 0;
  auto list = list_monitors(app, "main");
  ASSERT_TRUE(list);
  EXPECT_EQ(*list, Json::parse(R"([
    {"index": 0, "name": "eDP-1", "width": 1440, "height": 900, "primary": true},
    {"index": 1, "name": "HDMI-1", "width": 1440, "height": 900, "primary": false}])"));
}

TEST_F(MonitorsTest, PrimaryIsMatchedByNameAbsentNamesIncluded) {
  struct Case {
    std::string what;
    std::vector<Monitor> list;
    std::optional<std::size_t> primary;
    // Maps the name of a host query to the error text it returns; a query without an entry
    // succeeds.
    std::map<std::string, std::string, std::less<>> failures;
    std::vector<std::string> names;
    std::vector<bool> primaries;
  };
  // A missing primary, or a primary query that fails, counts as an absent name, and two absent
  // names are equal. In the third row "A" is therefore false although it sits at the primary's
  // index, while the unnamed monitor is true. Since names are compared and not indices, twins of
  // the primary are flagged too. Missing names become "Monitor" plus the index counted from 1.
  const Case cases[] = {
      {"unnamed, primary unnamed", {laptop(), laptop()}, 0, {}, {"Monitor 1", "Monitor 2"}, {true, true}},
      {"unnamed, no primary", {laptop(), laptop()}, std::nullopt, {}, {"Monitor 1", "Monitor 2"}, {true, true}},
      {"primary query fails", {laptop("A"), laptop()}, 0, {{"primary", "x"}}, {"A", "Monitor 2"}, {false, true}},
      {"two share the primary's name", {laptop("A"), laptop("A"), laptop("B")}, 2, {}, {"A", "A", "B"},
       {false, false, true}},
      {"same name as primary", {laptop("A"), laptop("A")}, 1, {}, {"A", "A"}, {true, true}},
  };
  for (const Case& c : cases) {
    // The cases share one fake host, so all three fields are overwritten on each pass; a failure
    // would otherwise carry over.
    screens.monitor_list = c.list;
    screens.primary = c.primary;
    screens.failures = c.failures;
    auto list = list_monitors(app, "main");
    ASSERT_TRUE(list) << c.what;
    std::vector<std::string> names;
    std::vector<bool> primaries;
    for (const Json& m : *list) {
      names.push_back(m["name"]);
      primaries.push_back(m["primary"]);
    }
    EXPECT_EQ(names, c.names) << c.what;
    EXPECT_EQ(primaries, c.primaries) << c.what;
  }
}

TEST_F(MonitorsTest, EmptyListAndFailure) {
  auto empty = list_monitors(app, "main");
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, Json::array());
  screens.failures["monitors"] = "la pantalla no responde";
  auto failed = list_monitors(app, "main");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "la pantalla no responde");
}

TEST_F(MonitorsTest, DisplayWatcherReportsAChangeSeenTwiceInARow) {
  const std::vector<Monitor> a = {laptop()};
  const std::vector<Monitor> b = {laptop(), retina(1440)};
  // nextafter gives the smallest double above 1.0, so this arrangement would match the first if
  // scales were compared with a tolerance.
  Monitor rescaled = laptop();
  rescaled.scale = std::nextafter(1.0, 2.0);  // scales compare bit for bit
  const std::vector<Monitor> c = {rescaled};
  struct Case {
    std::string what;
    std::vector<std::vector<Monitor>> polls;  // an empty list stands for a failed poll
    std::vector<std::size_t> emitted_after;   // events so far after each poll
  };
  // The first poll sets the baseline without an event, and a new arrangement is reported on its
  // second sighting in a row: in A,A,B,B the count rises at the fourth poll. Going back to A
  // before that drops the candidate. A failed poll leaves it in place, so B, failure, B still
  // counts as two in a row.
  const Case cases[] = {
      {"A,A,B,B reports once", {a, a, b, b, b}, {0, 0, 0, 1, 1}},
      {"A,A,B,A does not report", {a, a, b, a, a}, {0, 0, 0, 0, 0}},
      {"first two polls never report", {a, b, b}, {0, 0, 1}},
      {"a change and back, each seen twice", {a, a, b, b, a, a}, {0, 0, 0, 1, 1, 2}},
      {"a scale change counts", {a, a, c, c}, {0, 0, 0, 1}},
      {"a name change does not", {{laptop("X")}, {laptop("X")}, {laptop("Y")}, {laptop("Y")}}, {0, 0, 0, 0}},
      {"failed polls are skipped", {a, a, b, {}, b}, {0, 0, 0, 0, 1}},
  };
  for (const Case& cs : cases) {
    // A fresh host and watcher per case, because the event count and the remembered arrangement
    // both accumulate.
    FakeHost h;
    App watched{h};
    DisplayWatch watch;
    std::vector<std::size_t> counts;
    for (const auto& poll : cs.polls) {
      h.screens_.monitor_list = poll;
      // The failure covers this one poll: it is cleared straight after, so the next poll reads the
      // screens again.
      if (poll.empty()) h.screens_.failures["monitors"] = "x";
      watch.poll(watched);
      h.screens_.failures.clear();
      counts.push_back(h.emitted.size());
    }
    EXPECT_EQ(counts, cs.emitted_after) << cs.what;
    for (auto& [name, payload] : h.emitted) {
      EXPECT_EQ(name, "displays-changed");
      EXPECT_TRUE(payload.is_null());
    }
  }
}

// Settled, the watcher waits for the shell to report a change; unsettled, it polls on.
TEST_F(MonitorsTest, DisplayWatcherSettlesOnceTheArrangementIsSeenAgain) {
  // The first reading is unsettled, since nothing precedes it to compare with. The third brings
  // another monitor and unsettles the watcher again; the fourth confirms it.
  DisplayWatch watch;
  std::vector<bool> settled;
  for (const Monitor& m : {laptop(), laptop(), retina(), retina(), retina()}) {
    screens.monitor_list = {m};
    watch.poll(app);
    settled.push_back(watch.settled());
  }
  EXPECT_EQ(settled, (std::vector<bool>{false, true, false, true, true}));
}

// Signals start the main-loop poll, which stops once the arrangement settles:
// between changes no timer runs.
TEST_F(MonitorsTest, DisplayWatcherPollsOnTheMainLoopOnlyWhileAnArrangementSettles) {
  const std::vector<Monitor> a = {laptop()};
  const std::vector<Monitor> b = {laptop(), retina(1440)};
  auto polling = [&] { return std::ranges::count_if(host.timers, [](auto& t) { return t.first == DisplayWatch::kStep; }); };
  screens.monitor_list = a;
  watch_displays(app);
  ASSERT_EQ(host.timers.size(), 1u);
  EXPECT_EQ(polling(), 1);  // the baseline
  host.tick_timers(DisplayWatch::kStep);
  host.tick_timers(DisplayWatch::kStep);
  EXPECT_TRUE(host.timers.empty());

  // The signal itself reads the screens. They match the settled arrangement, so no timer is
  // needed.
  on_displays_changed(app);  // nothing changed
  EXPECT_EQ(polling(), 0);

  screens.monitor_list = b;
  // The first signal counts as one sighting of b and starts the timer. The second arrives while
  // the timer runs and neither adds a timer nor counts as a sighting; otherwise the event would
  // already be out. One tick then supplies the second sighting, which emits the event and ends the
  // polling.
  on_displays_changed(app);
  on_displays_changed(app);
  EXPECT_EQ(polling(), 1);
  EXPECT_TRUE(host.emitted.empty());
  host.tick_timers(DisplayWatch::kStep);
  EXPECT_EQ(host.emitted.size(), 1u);
  EXPECT_TRUE(host.timers.empty());
}

TEST_F(MonitorsTest, DisplayWatcherWaitsForTheMainWindow) {
  // With the main window present this sequence would emit one event, at the fourth poll.
  host.windows_.erase("main");
  DisplayWatch watch;
  for (const Monitor& m : {laptop(), laptop(), retina(), retina()}) {
    screens.monitor_list = {m};
    watch.poll(app);
  }
  EXPECT_TRUE(host.emitted.empty());
}

}  // namespace
}  // namespace brisel
