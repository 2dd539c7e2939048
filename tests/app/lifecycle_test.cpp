/*
 * Sends tray, window, quit and second-instance events to the lifecycle handlers and reads the
 * outcome from FakeHost: events emitted, window operations, timers and exit code. Quitting takes
 * two steps: the first request asks the main page to save, and a second request or the end of a
 * grace timer ends the program. Window events depend on shared app state, namely the pinned popup
 * and the recorded placements, which the tests set first.
 */
#include "app/lifecycle.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_host.h"

namespace brisel {
namespace {

struct LifecycleTest : ::testing::Test {
  FakeHost host;
  App app{host};
  // Filters by name before reading the payload: "quitting" and "popup-closed" carry null, on which
  // `get<std::string>()` would throw.
  std::vector<std::string> tray_payloads() const {
    std::vector<std::string> out;
    for (auto& [name, payload] : host.emitted)
      if (name == "tray") out.push_back(payload.get<std::string>());
    return out;
  }
};

TEST_F(LifecycleTest, TrayMenuItems) {
  struct Case {
    std::string id;
    bool shows_main;
  };
  for (const Case& c : {Case{"toggle", true}, Case{"quick", false}, Case{"note", true},
                        Case{"pause", true}, Case{"settings", true}}) {
    // A new host for each item, so the exact lists below hold what that one item did.
    FakeHost h;
    App a{h};
    handle_tray_menu_event(a, c.id);
    ASSERT_EQ(h.emitted.size(), 1u) << c.id;
    EXPECT_EQ(h.emitted[0].first, "tray");
    EXPECT_EQ(h.emitted[0].second, c.id);
    if (c.shows_main)
      EXPECT_EQ(h.ops, (std::vector<std::string>{"show main", "unminimize main", "focus main"})) << c.id;
    else
      EXPECT_TRUE(h.ops.empty()) << c.id;
  }
}

TEST_F(LifecycleTest, TrayQuitAsksTheMainPageToSaveAndEndsAtItsAnswer) {
  handle_tray_menu_event(app, "quit");
  EXPECT_FALSE(host.exit_code);
  ASSERT_EQ(host.emitted.size(), 1u);
  EXPECT_EQ(host.emitted[0].first, "quitting");
  EXPECT_TRUE(host.emitted[0].second.is_null());

  quit_application(app);  // the page saved and asks again
  EXPECT_EQ(host.exit_code, 0);
  // Still one event: the second request ends the program instead of asking the page again.
  EXPECT_EQ(host.emitted.size(), 1u);
}

TEST_F(LifecycleTest, QuitEndsAfterTheGraceWhenThePageDoesNotAnswer) {
  quit_application(app);
  EXPECT_FALSE(host.exit_code);
  ASSERT_EQ(host.timers.size(), 1u);  // one main-loop timeout of QUIT_GRACE
  EXPECT_EQ(host.timers[0].first, QUIT_GRACE);
  // The page never answers, so the timer ends the program by itself, with code 0. It fires once
  // and leaves no timer behind.
  host.tick_timers();
  EXPECT_EQ(host.exit_code, 0);
  EXPECT_TRUE(host.timers.empty());
}

TEST_F(LifecycleTest, QuitWithoutMainWindowStillEnds) {
  // With no main page to ask, the first request ends the program at once, without waiting for the
  // grace.
  host.windows_.erase("main");
  quit_application(app);
  EXPECT_EQ(host.exit_code, 0);
}

TEST_F(LifecycleTest, OnlyPrimaryReleaseTogglesFromTrayIcon) {
  using K = TrayIconEvent::Kind;
  using B = TrayIconEvent::Button;
  using S = TrayIconEvent::State;
  // Each of these misses the accepted event in at least one field: the first in state, the next
  // two in button, the rest in kind.
  for (TrayIconEvent e : {TrayIconEvent{K::Click, B::Primary, S::Down}, TrayIconEvent{K::Click, B::Secondary, S::Up},
                          TrayIconEvent{K::Click, B::Middle, S::Up}, TrayIconEvent{K::DoubleClick, B::Primary, S::Up},
                          TrayIconEvent{K::Enter, B::Primary, S::Up}, TrayIconEvent{K::Leave, B::Primary, S::Up}})
    handle_tray_icon_event(app, e);
  EXPECT_TRUE(tray_payloads().empty());
  handle_tray_icon_event(app, {K::Click, B::Primary, S::Up});
  EXPECT_EQ(tray_payloads(), std::vector<std::string>{"toggle"});
  // The icon sends "toggle" and touches no window, whereas the menu item of the same name also
  // shows main.
  EXPECT_TRUE(host.ops.empty());
}

TEST_F(LifecycleTest, SecondInstanceShowsMain) {
  on_second_instance(app, {"brisel"}, "/");
  on_second_instance(app, {"brisel", "--hidden"}, "/tmp");
  EXPECT_EQ(tray_payloads(), (std::vector<std::string>{"show", "show"}));
  // Two starts, each with three operations on the main window: show, unminimize and focus. The
  // "--hidden" argument of the second start changes nothing.
  EXPECT_EQ(host.ops.size(), 6u);
  EXPECT_FALSE(host.exit_code);
}

TEST_F(LifecycleTest, CloseRequestHidesInsteadOfClosing) {
  host.visible_.insert("main");
  // True tells the caller that the event was dealt with. The window is hidden, not destroyed, and
  // the program keeps running.
  EXPECT_TRUE(handle_window_event(app, "main", WindowEvent::CloseRequested));
  EXPECT_FALSE(host.is_window_visible("main"));
  EXPECT_FALSE(host.exit_code);
}

TEST_F(LifecycleTest, FocusLoss) {
  // The three windows differ: main stays, quick hides without an event, and popup hides and
  // reports it unless pinned.
  host.visible_ = {"main", "quick", "popup"};
  handle_window_event(app, "main", WindowEvent::FocusLost);
  EXPECT_TRUE(host.is_window_visible("main"));
  handle_window_event(app, "quick", WindowEvent::FocusLost);
  EXPECT_FALSE(host.is_window_visible("quick"));

  app.popup_pinned = true;  // showing an update
  handle_window_event(app, "popup", WindowEvent::FocusLost);
  EXPECT_TRUE(host.is_window_visible("popup"));
  EXPECT_TRUE(host.emitted.empty());

  app.popup_pinned = false;
  handle_window_event(app, "popup", WindowEvent::FocusLost);
  EXPECT_FALSE(host.is_window_visible("popup"));
  ASSERT_EQ(host.emitted.size(), 1u);
  EXPECT_EQ(host.emitted[0].first, "popup-closed");
  EXPECT_TRUE(host.emitted[0].second.is_null());

  handle_window_event(app, "popup", WindowEvent::FocusLost);  // already hidden: nothing more
  EXPECT_EQ(host.emitted.size(), 1u);
}

// The counterpart of losing focus: the popup hides here too, but no "popup-closed" is sent.
TEST_F(LifecycleTest, ClosingPopupByItsControlDoesNotReportIt) {
  host.visible_ = {"popup"};
  handle_window_event(app, "popup", WindowEvent::CloseRequested);
  EXPECT_FALSE(host.is_window_visible("popup"));
  EXPECT_TRUE(host.emitted.empty());
}

TEST_F(LifecycleTest, ScaleChangeReappliesTheRecordedPlacementLater) {
  // The handler only posts the work, so nothing moves until the posted queue runs. The recorded
  // rectangle then gives position 10,0 and size 720x96, with the move made both before and after
  // the resize.
  app.placements.by_label["island"] = PlacedRect{10, 0, 720, 96};
  handle_window_event(app, "island", WindowEvent::ScaleChanged);
  EXPECT_TRUE(host.ops.empty());
  host.run_posted();
  EXPECT_EQ(host.ops, (std::vector<std::string>{"move 10,0 island", "size 720x96 island", "move 10,0 island"}));

  handle_window_event(app, "toasts", WindowEvent::ScaleChanged);  // nothing recorded
  host.run_posted();
  // Still the three operations of the island: a window with no recorded placement is left alone.
  EXPECT_EQ(host.ops.size(), 3u);
}

}  // namespace
}  // namespace brisel
