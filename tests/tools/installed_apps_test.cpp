/*
 * Checks how installed applications are found, cached and opened, using small desktop entries
 * written into a temporary folder. The fixture points the XDG data variables at a user folder and
 * two system folders there, so a scan sees the test's entries instead of the machine's. One test
 * scans directly; the others go through a shared list that rescans only when asked, and opening is
 * judged by a file the launched command creates.
 */
#include "tools/installed_apps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/temp_dir.h"

namespace brisel {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempDir;

class InstalledAppsTest : public ::testing::Test {
 protected:
  TempDir root;
  // Members are initialized in declaration order: root must come first because these paths are
  // built from it, and the environment values below are built from these paths.
  fs::path user = root.path / "user", system1 = root.path / "sys1", system2 = root.path / "sys2";
  ScopedEnv data_home{"XDG_DATA_HOME", user.string()};
  ScopedEnv data_dirs{"XDG_DATA_DIRS", system1.string() + ":" + system2.string()};
  AppList list;

  // Writes applications/<file> under `base` and answers its path.
  fs::path entry(const fs::path& base, const std::string& file, const std::string& body) {
    fs::create_directories(base / "applications");
    fs::path path = base / "applications" / file;
    // The stream is a temporary, closed at the end of this statement, so the whole entry is on
    // disk before a scan reads it.
    std::ofstream(path) << "[Desktop Entry]\n" << body;
    return path;
  }

  // An application whose launch creates `marker`.
  fs::path marking_app(const fs::path& base, const std::string& file, const fs::path& marker) {
    return entry(base, file, "Type=Application\nName=Marca\nExec=touch " + marker.string() + "\n");
  }
};

bool wait_for(const fs::path& file) {
  // The launched command runs on its own, so its file is polled for: at most 200 waits of 50 ms,
  // about 10 seconds.
  for (int i = 0; i < 200 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return fs::exists(file);
}

TEST_F(InstalledAppsTest, ListsShownApplicationsWithSpanishNamesLeavingOutHiddenAndShadowed) {
  auto notes = entry(user, "notas.desktop", "Type=Application\nName=Notes\nName[es]=Notas\nExec=true\n");
  auto player = entry(system1, "player.desktop",
                      "Type=Application\nName=Player\nName[es]=Reproductor\nName[es_AR]=Reproductor AR\nExec=true\n");
  auto plain = entry(system2, "plain.desktop", "Type=Application\nName=Plain\nExec=true\n");
  entry(user, "hidden.desktop", "Type=Application\nName=Hidden\nHidden=true\nExec=true\n");
  entry(system1, "nodisplay.desktop", "Type=Application\nName=Oculta\nNoDisplay=true\nExec=true\n");
  entry(system1, "link.desktop", "Type=Link\nName=Enlace\nURL=https://example.com\n");
  // It shares its file name with the user's entry, and that alone shadows it; the different Name
  // plays no part.
  entry(system1, "notas.desktop", "Type=Application\nName=Shadowed notes\nExec=true\n");
  // A hidden entry earlier in the search also hides the one it shadows.
  entry(system2, "hidden.desktop", "Type=Application\nName=Visible\nExec=true\n");
  entry(system2, "readme.txt", "Type=Application\nName=Texto\n");

  auto apps = scan_apps();
  std::ranges::sort(apps, {}, &InstalledApp::name);
  std::vector<InstalledApp> expected = {
      {"Notas", notes.string()}, {"Plain", plain.string()}, {"Reproductor AR", player.string()}};
  EXPECT_EQ(apps, expected);
}

TEST_F(InstalledAppsTest, ScansOnceUntilRefreshed) {
  entry(user, "a.desktop", "Type=Application\nName=A\nExec=true\n");
  EXPECT_EQ(list.cached_apps(true).size(), 1u);
  entry(user, "b.desktop", "Type=Application\nName=B\nExec=true\n");
  // b.desktop is already on disk, but false answers from the earlier scan, so the count stays at
  // 1.
  EXPECT_EQ(list.cached_apps(false).size(), 1u);
  EXPECT_EQ(list.cached_apps(true).size(), 2u);
}

TEST_F(InstalledAppsTest, OpensListedEntryAndRefusesUnlistedOneUntilRefresh) {
  fs::path first_marker = root.path / "first", later_marker = root.path / "later";
  auto first = marking_app(user, "first.desktop", first_marker);
  list.cached_apps(true);
  ASSERT_TRUE(open_app(list, first.string()));
  EXPECT_TRUE(wait_for(first_marker));

  auto later = marking_app(system1, "later.desktop", later_marker);
  auto refused = open_app(list, later.string());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "Esa app no está en la lista de apps instaladas");
  EXPECT_FALSE(open_app(list, (root.path / "elsewhere.desktop").string()));

  list.cached_apps(true);
  ASSERT_TRUE(open_app(list, later.string()));
  EXPECT_TRUE(wait_for(later_marker));
}

}  // namespace
}  // namespace brisel
