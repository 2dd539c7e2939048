/*
 * Checks the global shortcut commands against a fake host that records grabbed keys, refusals and
 * emitted events. A page call registers shortcuts; the host then holds a callback under its own
 * spelling of the key, and running that callback plays a press. The event goes back to the window
 * that registered, with the spelling the page used. Further tests cover failed, unconfirmed and
 * impossible grabs, and letting the keys go around a restart.
 */
#include "app/commands/shortcuts.h"

#include <gtest/gtest.h>

#include <set>

#include "app/page_call.h"
#include "app/test_services.h"
#include "platform/fake/fake_host.h"
#include "platform/temp_dir.h"

namespace brisel {
namespace {

// The order of members matters: app is built from host, so host comes first, and being destroyed
// in reverse order, app goes before host and the directory.
struct ShortcutsTest : ::testing::Test {
  testing::TempDir dir;
  FakeHost host;
  App app{host};
  void SetUp() override { app.services = testing::services_in(host, dir.path / "data"); }

  // Sends each call as the window "quick", which is why events are expected under that label.
  Reply call(std::string command, Json args) {
    return testing::page_call(app, "plugin:global-shortcut|" + command, std::move(args), "quick");
  }
};

TEST_F(ShortcutsTest, APressReachesTheWindowThatRegisteredIt) {
  ASSERT_FALSE(call("register", {{"shortcuts", {"CommandOrControl+Alt+J"}}}).is_error());
  ASSERT_EQ(host.grabbed.size(), 1u);
  // The map's value is the press callback; calling it does what the desktop would do on a key
  // press.
  host.grabbed.begin()->second();
  ASSERT_EQ(host.emitted_to.size(), 1u);
  const auto& [label, event, payload] = host.emitted_to[0];
  EXPECT_EQ(label, "quick");
  EXPECT_EQ(event, "shell:shortcut");
  EXPECT_EQ(payload, (Json{{"shortcut", "CommandOrControl+Alt+J"}, {"state", "Pressed"}}));
  EXPECT_TRUE(call("is_registered", {{"shortcut", "CommandOrControl+Alt+J"}}).json().get<bool>());

  // A second registration is an error, even from the window that already holds the shortcut.
  Reply again = call("register", {{"shortcuts", {"CommandOrControl+Alt+J"}}});
  EXPECT_EQ(again.error_text(), "El atajo CommandOrControl+Alt+J ya está registrado");

  EXPECT_FALSE(call("unregister_all", Json::object()).is_error());
  EXPECT_TRUE(host.grabbed.empty());
  EXPECT_FALSE(call("is_registered", {{"shortcut", "CommandOrControl+Alt+J"}}).json().get<bool>());
}

TEST_F(ShortcutsTest, ARegistrationThatFailsTakesBackTheOnesBeforeIt) {
  ASSERT_FALSE(call("register", {{"shortcut", "Alt+K"}}).is_error());
  // Registering once and letting go reveals the host's own name for Alt+K, which can then be
  // marked as taken by another program.
  const std::string held = host.grabbed.begin()->first;
  ASSERT_FALSE(call("unregister", {{"shortcuts", {"Alt+K"}}}).is_error());
  host.held_elsewhere.insert(held);

  // Alt+J comes first and can be grabbed; Alt+K then fails. The call succeeds or fails as a whole,
  // so Alt+J must be released again.
  Reply taken = call("register", {{"shortcuts", {"Alt+J", "Alt+K"}}});
  EXPECT_EQ(taken.error_text(), "No se pudo registrar el atajo Alt+K: otra aplicación lo usa");
  EXPECT_TRUE(host.grabbed.empty());
  EXPECT_FALSE(call("is_registered", {{"shortcut", "Alt+J"}}).json().get<bool>());

  // An empty list and an unknown key name are each refused with their own text.
  EXPECT_EQ(call("register", {{"shortcuts", Json::array()}}).error_text(), "Falta el atajo");
  EXPECT_EQ(call("register", {{"shortcuts", {"Alt+Nada"}}}).error_text(), "Atajo inválido: Alt+Nada");
}

// In a Wayland session the desktop binds a key once the user confirms it.
TEST_F(ShortcutsTest, TheDesktopAsksTheUserAndMayRefuse) {
  host.grabs = KeyGrab::Confirm;
  Reply asked = call("register", {{"shortcuts", {"CommandOrControl+Alt+J", "Alt+K"}}});
  ASSERT_FALSE(asked.is_error());
  // The answer "confirm" tells the page that the keys still wait for the user, so the call
  // succeeding does not settle them.
  EXPECT_EQ(asked.json(), "confirm");
  host.grabbed.at("<Control><Alt>J")();
  ASSERT_EQ(host.emitted_to.size(), 1u);
  EXPECT_EQ(std::get<2>(host.emitted_to[0]), (Json{{"shortcut", "CommandOrControl+Alt+J"}, {"state", "Pressed"}}));

  // A refusal reaches the page as an event with the state "Refused", because the register call has
  // long since answered. It drops that shortcut alone; the other stays registered.
  host.refusals.at("<Alt>K")();
  ASSERT_EQ(host.emitted_to.size(), 2u);
  const auto& [label, event, payload] = host.emitted_to[1];
  EXPECT_EQ(label, "quick");
  EXPECT_EQ(event, "shell:shortcut");
  EXPECT_EQ(payload, (Json{{"shortcut", "Alt+K"}, {"state", "Refused"}}));
  EXPECT_FALSE(call("is_registered", {{"shortcut", "Alt+K"}}).json().get<bool>());
  EXPECT_TRUE(call("is_registered", {{"shortcut", "CommandOrControl+Alt+J"}}).json().get<bool>());
  // A refusal that comes after the page let the key go tells nothing.
  ASSERT_FALSE(call("unregister_all", Json::object()).is_error());
  // The fake host still has this callback after unregister_all, which lets the test play a late
  // refusal; the event count must stay at 2.
  host.refusals.at("<Control><Alt>J")();
  EXPECT_EQ(host.emitted_to.size(), 2u);
}

TEST_F(ShortcutsTest, ASessionWithoutGlobalShortcutsSaysSo) {
  host.grabs = KeyGrab::Impossible;
  EXPECT_EQ(call("register", {{"shortcut", "Alt+K"}}).error_text(), "Este escritorio no deja usar atajos globales");
  // A failed registration leaves no trace, or the page would think the shortcut was active.
  EXPECT_FALSE(call("is_registered", {{"shortcut", "Alt+K"}}).json().get<bool>());
}

// A restart lets the keys go so the new copy finds them free; when this copy
// carries on it grabs them again, with those the page registered meanwhile,
// and the page hears of a key another program took in between.
TEST_F(ShortcutsTest, ARestartLetsTheKeysGoAndTakesThemBackIfThisCopyCarriesOn) {
  ASSERT_FALSE(call("register", {{"shortcuts", {"CommandOrControl+Alt+B", "Alt+K"}}}).is_error());
  app.services->shortcuts.release_keys();
  EXPECT_TRUE(host.grabbed.empty());
  ASSERT_FALSE(call("register", {{"shortcut", "Alt+J"}}).is_error());
  EXPECT_TRUE(host.grabbed.empty()) << "nothing is grabbed while the keys are let go";
  // Alt+J was added and removed while the keys were let go, so it must not be among those grabbed
  // later; Alt+L was added and stays.
  ASSERT_FALSE(call("unregister", {{"shortcut", "Alt+J"}}).is_error());
  ASSERT_FALSE(call("register", {{"shortcut", "Alt+L"}}).is_error());
  // Set after release_keys, this plays a program that took the key in the gap.
  host.held_elsewhere.insert("<Alt>K");

  // Wanted at this point are Ctrl+Alt+B, Alt+K and Alt+L. The first and last are grabbed; Alt+K is
  // held elsewhere, so it is dropped and reported once as "Refused", without stopping the others.
  app.services->shortcuts.take_back_keys();
  std::set<std::string> grabbed;
  for (const auto& [key, pressed] : host.grabbed) grabbed.insert(key);
  EXPECT_EQ(grabbed, (std::set<std::string>{"<Control><Alt>B", "<Alt>L"}));
  ASSERT_EQ(host.emitted_to.size(), 1u);
  EXPECT_EQ(std::get<2>(host.emitted_to[0]), (Json{{"shortcut", "Alt+K"}, {"state", "Refused"}}));
  EXPECT_FALSE(call("is_registered", {{"shortcut", "Alt+K"}}).json().get<bool>());
  // The grab made on taking back needs a working callback too, not just an entry in the map.
  host.grabbed.at("<Control><Alt>B")();
  EXPECT_EQ(std::get<2>(host.emitted_to.back()), (Json{{"shortcut", "CommandOrControl+Alt+B"}, {"state", "Pressed"}}));
}

}  // namespace
}  // namespace brisel
