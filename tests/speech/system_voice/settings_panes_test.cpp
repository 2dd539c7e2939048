/*
 * Checks which settings panel each target leads to and that the open_system_settings command
 * really starts it. A Desktop narrows PATH to a temporary folder and poses as GNOME, so just the
 * panel scripts a test installs can be found. Each script leaves a file behind when it runs.
 */
#include "speech/system_voice/settings_panes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "app/dispatcher.h"
#include "platform/fake/fake_host.h"
#include "platform/temp_dir.h"

namespace brisel {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempDir;

struct Desktop {
  TempDir dir;
  // Reads dir, so it must stay declared after it.
  ScopedEnv path{"PATH", dir.path.string()};
  ScopedEnv desktop{"XDG_CURRENT_DESKTOP", "GNOME"};

  // A panel program that records its arguments in `<name>.ran`.
  void install(const std::string& name) {
    fs::path program = dir.path / name;
    // The shell is named by its full path and echo is built into it, so the script works with the
    // narrowed PATH.
    testing::write_text(program, "#!/bin/sh\necho \"$@\" > '" + (dir.path / (name + ".ran")).string() + "'\n");
    ::chmod(program.c_str(), 0755);
  }
};

Reply open_settings(const Json& target) {
  FakeHost host;
  App app{host};
  std::optional<Reply> reply;
  Call call{.command = "open_system_settings", .args = {{"target", target}}, .raw = {}, .window = "main",
            .answer = [&](Reply r) { reply = std::move(r); }};
  EXPECT_TRUE(invoke_handler(app, call));
  return reply.value_or(Reply::error("no answer"));
}

TEST(SettingsPanes, UnknownTargetsAreRefused) {
  Desktop desktop;
  desktop.install("gnome-control-center");
  // A panel is installed, so these refusals come from the target itself; "Sound" shows that case
  // matters.
  for (const char* target : {"camera", "", "sound; reboot", "Sound"}) {
    Reply reply = open_settings(target);
    ASSERT_TRUE(reply.is_error()) << target;
    EXPECT_EQ(reply.error_text(), "Pantalla desconocida") << target;
  }
  EXPECT_TRUE(open_settings(3).is_error());
}

TEST(SettingsPanes, TargetsMapToTheDesktopsPanels) {
  Desktop desktop;
  desktop.install("gnome-control-center");
  using Argv = std::vector<std::string>;
  EXPECT_EQ(settings_pane_command("mic"), (Argv{"gnome-control-center", "privacy"}));
  for (const char* target : {"sound", "recording", "speech-lang"})
    EXPECT_EQ(settings_pane_command(target), (Argv{"gnome-control-center", "sound"})) << target;
  // A known panel program is installed, yet this target has no pane.
  EXPECT_FALSE(settings_pane_command("speech").has_value());
}

TEST(SettingsPanes, OpensTheFirstInstalledPanelOrSaysThereIsNone) {
  Desktop desktop;
  Reply none = open_settings("recording");
  ASSERT_TRUE(none.is_error());
  EXPECT_EQ(none.error_text(), "No encontré los ajustes de sonido de este escritorio");

  desktop.install("pavucontrol");
  Reply opened = open_settings("recording");
  ASSERT_FALSE(opened.is_error()) << opened.error_text();
  fs::path ran = desktop.dir.path / "pavucontrol.ran";
  // The reply can arrive before the script has written its file, so this waits up to about 10
  // seconds.
  for (int i = 0; i < 400 && !fs::exists(ran); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_TRUE(fs::exists(ran));
}

}  // namespace
}  // namespace brisel
