/*
 * Writes the autostart entry into a temporary folder and reads it back with GLib's key file and
 * shell parsers, so the escaping is judged by undoing it. The Exec line has three layers: shell
 * quoting, doubled percent signs and the key file's own backslashes. A change to one of them has
 * to keep the round trip to the original path intact.
 */
#include "platform/autostart.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <build_settings.h>

#include <fstream>

#include "platform/temp_dir.h"

namespace brisel {
namespace {

using testing::TempDir;

struct AutostartTest : ::testing::Test {
  TempDir dir;
  // Holds a space, a dollar sign, quotes, backticks, a backslash and a percent sign, each of which
  // needs quoting or escaping in Exec.
  static constexpr std::string_view kExe = R"(/opt/My Apps/bri$el "x"/`b`\z 100%)";
  Autostart autostart{dir.path / "autostart", std::string(kExe)};

  bool enabled() {
    Reply reply = autostart.is_enabled();
    EXPECT_FALSE(reply.is_error());
    return reply.json().get<bool>();
  }
};

TEST_F(AutostartTest, EnableWritesAnEntryThatRunsThisProgram) {
  EXPECT_FALSE(enabled());
  ASSERT_FALSE(autostart.enable().is_error());
  EXPECT_TRUE(enabled());
  EXPECT_EQ(testing::mode_of(autostart.entry_path()), 0600u);
  EXPECT_EQ(autostart.entry_path().filename(), std::string(build::app_id) + ".desktop");

  GKeyFile* file = g_key_file_new();
  ASSERT_TRUE(g_key_file_load_from_file(file, autostart.entry_path().c_str(), G_KEY_FILE_NONE, nullptr));
  // g_key_file_get_string undoes the key file's escapes and gives a copy to free. A missing key
  // reads as "".
  auto value = [&](const char* key) {
    char* text = g_key_file_get_string(file, "Desktop Entry", key, nullptr);
    std::string result = text ? text : "";
    g_free(text);
    return result;
  };
  EXPECT_EQ(value("Type"), "Application");
  EXPECT_EQ(value("Name"), "Brisel");
  EXPECT_EQ(value("X-GNOME-Autostart-enabled"), "true");
  EXPECT_EQ(value("NoDisplay"), "false");

  // Exec follows the quoting rules that launchers undo before running it.
  std::string exec = value("Exec");
  g_key_file_free(file);
  EXPECT_NE(exec.find("100%%"), std::string::npos) << exec;
  int argc = 0;
  char** argv = nullptr;
  ASSERT_TRUE(g_shell_parse_argv(exec.c_str(), &argc, &argv, nullptr)) << exec;
  // Two arguments show that the space in the path did not split it.
  ASSERT_EQ(argc, 2);
  std::string program = argv[0];
  EXPECT_EQ(std::string(argv[1]), "--autostart");
  g_strfreev(argv);
  // Shell parsing knows nothing of desktop field codes, so the doubled percent sign is undone by
  // hand.
  program.replace(program.find("%%"), 2, "%");
  EXPECT_EQ(program, kExe);

  ASSERT_FALSE(autostart.disable().is_error());
  EXPECT_FALSE(enabled());
  // Disabling again, with no entry left, still succeeds.
  EXPECT_FALSE(autostart.disable().is_error());
}

TEST_F(AutostartTest, EntryTurnedOffByTheDesktopIsNotEnabled) {
  for (std::string_view line : {"Hidden=true", "X-GNOME-Autostart-enabled=false"}) {
    std::filesystem::create_directories(dir.path / "autostart");
    // Opening the stream empties the file, so each line is tried without the other.
    std::ofstream(autostart.entry_path()) << "[Desktop Entry]\nType=Application\nExec=brisel\n" << line << "\n";
    EXPECT_FALSE(enabled()) << line;
  }
}

TEST_F(AutostartTest, ExecLineEscapesForTheKeyFile) {
  EXPECT_EQ(autostart_exec_line("/a b/c"), R"("/a b/c" --autostart)");
  // Shell quoting turns one backslash into two, and the key file doubles those to four.
  EXPECT_EQ(autostart_exec_line(R"(/a\b)"), R"("/a\\\\b" --autostart)");
  EXPECT_EQ(autostart_exec_line("/a\"$`"), R"("/a\\"\\$\\`" --autostart)");
  EXPECT_EQ(autostart_exec_line("/a\nb"), R"("/a\nb" --autostart)");
}


}  // namespace
}  // namespace brisel
