#include "app/windows/island.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "app/windows/island_watch.h"
#include "layout/monitor_fixture.h"
#include "platform/fake/fake_host.h"

namespace brisel {
namespace {

using testing::laptop;
using testing::retina;

struct IslandTest : ::testing::Test {
  FakeHost host;
  App app{host};
  FakeScreens& screens = host.screens_;
  IslandWatch watch;

  void SetUp() override {
    screens.monitor_list = {laptop("A"), retina(1440, "B")};
    screens.primary = 1;
  }
  std::optional<EdgeZone> zone() { return app.island_hit.edge_zone; }

  // Moves the pointer, polls once and says what the poll did: window operations, then events.
  std::vector<std::string> poll_at(double x, double y) {
    std::size_t ops = host.ops.size(), events = host.emitted.size();
    screens.cursor = {x, y};
    watch.poll(app);
    std::vector<std::string> out(host.ops.begin() + static_cast<std::ptrdiff_t>(ops), host.ops.end());
    for (std::size_t i = events; i < host.emitted.size(); ++i)
      out.push_back(host.emitted[i].first + " " + to_text(host.emitted[i].second));
    return out;
  }
};

using Did = std::vector<std::string>;

TEST_F(IslandTest, ShowPlacesAtTheTopCentreOfTheMonitor) {
  ASSERT_TRUE(place_island(app, 360, 48, 0));
  EXPECT_EQ(app.placements.by_label.at("island"), (PlacedRect{540, 0, 360, 48}));
  EXPECT_EQ(host.ops.back(), "raise island");
  EXPECT_EQ(host.ops.at(host.ops.size() - 2), "show island");

  ASSERT_TRUE(place_island(app, 360, 48, 9));  // beyond the list: the primary monitor
  EXPECT_EQ(app.placements.by_label.at("island"), (PlacedRect{1440 + 1080, 0, 720, 96}));
}

TEST_F(IslandTest, ShowFailures) {
  struct Case {
    std::string what;
    std::function<void(FakeHost&)> arrange;
    std::string error;
  };
  const Case cases[] = {
      // Unlike the panel, the island does not fall back to the first monitor.
      {"beyond the list without a primary", [](FakeHost& h) { h.screens_.primary.reset(); },
       "No se encontró el monitor"},
      {"primary query", [](FakeHost& h) { h.screens_.failures["primary"] = "sin primario"; }, "sin primario"},
      {"monitor list", [](FakeHost& h) { h.screens_.failures["monitors"] = "sin lista"; }, "sin lista"},
      {"no island", [](FakeHost& h) { h.windows_.erase("island"); }, "Falta la ventana de la isla"},
      {"no main", [](FakeHost& h) { h.windows_.erase("main"); }, "Falta la ventana del panel"},
  };
  for (const Case& c : cases) {
    FakeHost h;
    App a{h};
    h.screens_.monitor_list = {laptop()};
    h.screens_.primary = 0;
    c.arrange(h);
    auto shown = place_island(a, 360, 48, 3);
    ASSERT_FALSE(shown) << c.what;
    EXPECT_EQ(shown.error(), c.error) << c.what;
  }
}

TEST_F(IslandTest, EdgeZoneFollowsTheMonitorOrClears) {
  island_watch_edge(app, 1);
  EXPECT_EQ(zone(), (EdgeZone{1440 + 1040, 0, 1440 + 1840, 8}));
  island_watch_edge(app, std::nullopt);
  EXPECT_FALSE(zone());
  island_watch_edge(app, 5);  // the primary monitor
  EXPECT_EQ(zone(), (EdgeZone{1440 + 1040, 0, 1440 + 1840, 8}));

  for (auto clear : std::vector<std::function<void()>>{
           [&] { screens.primary.reset(); }, [&] { screens.failures["monitors"] = "x"; },
           [&] { host.windows_.erase("main"); }}) {
    screens.failures.clear();
    island_watch_edge(app, 0);
    ASSERT_TRUE(zone());
    clear();
    island_watch_edge(app, 5);
    EXPECT_FALSE(zone());
  }
}

TEST_F(IslandTest, EmptyHitAreasPassEveryClickThroughWithoutLeaving) {
  host.visible_.insert("island");
  EXPECT_EQ(poll_at(10, 10), Did{"ignore true island"});
  EXPECT_EQ(poll_at(20, 20), Did{});
}

TEST_F(IslandTest, EnteringAndLeavingAnInteractiveArea) {
  ASSERT_TRUE(place_island(app, 360, 48, 1));  // at (2520, 0), scale 2
  screens.geometry["island"].scale = 2;
  set_island_hit_areas(app, {{0, 0, 360, 48}});
  host.ops.clear();

  EXPECT_EQ(poll_at(0, 500), Did{"ignore true island"});
  EXPECT_EQ(poll_at(2520 + 724, 100), (Did{"ignore false island", "island-near true"}));  // 2 pixels out
  EXPECT_EQ(poll_at(2520 + 100, 50), Did{});
  EXPECT_EQ(poll_at(2520 + 726, 100), (Did{"ignore true island", "island-near false", "island-leave null"}));
}

TEST_F(IslandTest, EdgeZoneNearnessWithTheIslandShownOrHidden) {
  island_watch_edge(app, 1);
  // Hidden: nearness only, the click-through is left alone.
  EXPECT_EQ(poll_at(2880, -1), Did{"island-near true"});
  EXPECT_EQ(poll_at(2880, 9), Did{"island-near false"});

  ASSERT_TRUE(place_island(app, 360, 48, 1));
  screens.geometry["island"].scale = 2;
  set_island_hit_areas(app, {{0, 0, 360, 48}});
  host.ops.clear();
  EXPECT_EQ(poll_at(2880, 0), (Did{"ignore false island", "island-near true"}));
  // From the zone into the island: already near.
  EXPECT_EQ(poll_at(2880, 40), Did{});

  // Hiding forgets the click-through, so it is set again on the next visible poll.
  host.visible_.erase("island");
  EXPECT_EQ(poll_at(2880, 40), Did{"island-near false"});
  host.visible_.insert("island");
  EXPECT_EQ(poll_at(2880, 40), (Did{"ignore false island", "island-near true"}));

  island_watch_edge(app, std::nullopt);
  host.visible_.erase("island");
  EXPECT_EQ(poll_at(2880, 0), Did{"island-near false"});
  EXPECT_EQ(poll_at(2880, -1), Did{});
}

TEST_F(IslandTest, FailedQueriesOnlySkip) {
  host.visible_.insert("island");
  set_island_hit_areas(app, {{0, 0, 100, 100}});
  screens.failures["cursor"] = "sin puntero";
  EXPECT_EQ(poll_at(10, 10), Did{});
  screens.failures = {{"outer_position island", "x"}};  // no hit without the island's position
  EXPECT_EQ(poll_at(10, 10), Did{"ignore true island"});
  screens.failures = {{"visible island", "x"}};  // counts as hidden
  EXPECT_EQ(poll_at(10, 10), Did{});
  screens.failures.clear();
  screens.failures["ignore island"] = "sin forma";  // the failure is ignored, the value kept
  EXPECT_EQ(poll_at(10, 10), Did{"island-near true"});
  EXPECT_EQ(poll_at(10, 10), Did{});
  host.windows_.erase("island");
  EXPECT_EQ(poll_at(500, 500), Did{});
}

}  // namespace
}  // namespace brisel

namespace brisel {
namespace {

TEST_F(IslandTest, PollsOnTheMainLoopOnlyWhileThereIsSomethingToFollow) {
  // Hidden and without an edge to watch: nothing to follow, not even the pointer.
  screens.failures["cursor"] = "no debe leerse";
  EXPECT_EQ(poll_at(10, 500), Did{});
  EXPECT_FALSE(watch.watching());
  screens.failures.erase("cursor");
  EXPECT_TRUE(host.timers.empty());

  // Showing the island starts one 40 ms main-loop poll; showing it again adds
  // none (each placement adds its short re-check).
  ASSERT_TRUE(place_island(app, 360, 48, 0));
  ASSERT_TRUE(place_island(app, 360, 48, 0));
  EXPECT_EQ(std::ranges::count_if(host.timers, [](auto& t) { return t.first == IslandWatch::kStep; }), 1);
  set_island_hit_areas(app, {{0, 0, 100, 48}});
  screens.cursor = {540 + 10, 10};
  host.tick_timers();
  EXPECT_EQ(host.emitted.back().first, "island-near");

  // Hidden, it stops at the next turn; watching an edge starts it again.
  hide_island(app);
  host.tick_timers();
  EXPECT_TRUE(host.timers.empty());
  island_watch_edge(app, 0);
  host.tick_timers();
  EXPECT_EQ(host.timers.size(), 1u);
  island_watch_edge(app, std::nullopt);
  host.tick_timers();
  EXPECT_TRUE(host.timers.empty());
}

TEST_F(IslandTest, PollRestsWhileThePointerStandsStill) {
  screens.tells_moves = true;
  auto polls = [&] { return std::ranges::count_if(host.timers, [](auto& t) { return t.first == IslandWatch::kStep; }); };
  set_island_hit_areas(app, {{0, 0, 100, 48}});
  ASSERT_TRUE(place_island(app, 360, 48, 0));
  screens.cursor = {540 + 200, 10};  // on the island, off its parts that take clicks
  host.tick_timers(IslandWatch::kStep);
  EXPECT_EQ(host.ops.back(), "ignore true island");
  ASSERT_EQ(polls(), 1);

  // The same place twice: the poll rests, and a move starts it again.
  host.tick_timers(IslandWatch::kStep);
  EXPECT_EQ(polls(), 0);
  EXPECT_TRUE(app.island_hit.polling);
  screens.cursor = {540 + 10, 10};
  ASSERT_TRUE(screens.on_move);
  screens.on_move();
  screens.on_move();  // a burst of moves starts one poll
  ASSERT_EQ(polls(), 1);
  host.tick_timers(IslandWatch::kStep);
  EXPECT_EQ(host.ops.back(), "ignore false island");
  EXPECT_EQ(host.emitted.back().first, "island-near");

  // New parts under a still pointer are looked at without a move.
  host.tick_timers(IslandWatch::kStep);
  ASSERT_EQ(polls(), 0);
  set_island_hit_areas(app, {{300, 0, 60, 48}});
  host.tick_timers(IslandWatch::kStep);
  EXPECT_EQ(host.ops.back(), "ignore true island");

  // Hidden with no edge to watch, the next poll ends the watch and the hearing of moves.
  hide_island(app);
  host.tick_timers(IslandWatch::kStep);
  EXPECT_FALSE(app.island_hit.polling);
  EXPECT_FALSE(screens.on_move);
  EXPECT_EQ(polls(), 0);
}

}  // namespace
}  // namespace brisel
