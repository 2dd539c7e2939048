/*
 * Checks atomic file replacement and the choice of data and configuration folders on real files.
 * Each test works in a temporary folder, and ScopedEnv points the XDG and HOME variables there,
 * then restores them. Permission bits are read back from disk, since privacy is part of what both
 * are expected to give.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <build_settings.h>

#include <fstream>
#include <sstream>

#include "platform/paths.h"
#include "platform/temp_dir.h"

namespace brisel {
namespace {

using testing::mode_of;
using testing::ScopedEnv;
using testing::TempDir;

// Reads in binary and copies the whole buffer, so a NUL byte in the content is kept. A file that
// cannot be opened gives "".
std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(AtomicFileTest, ReplacesContentWithPrivateFileAndLeavesNothingBehind) {
  TempDir dir;
  auto file = dir.path / "data.json";
  // The old text is longer and the mode wider, so a leftover tail or a kept 0644 would show.
  std::ofstream(file) << "old content that is longer";
  std::filesystem::permissions(file, std::filesystem::perms(0644));

  // The length 9 is given because a plain literal would end at the NUL, after "new".
  ASSERT_TRUE(write_file_atomic(file, std::string_view("new\0bytes", 9)));
  EXPECT_EQ(read_text(file), std::string("new\0bytes", 9));
  EXPECT_EQ(mode_of(file), 0600u);
  // One entry in the folder means no temporary file stayed next to the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);
}

TEST(AtomicFileTest, MissingFolderIsAnError) {
  TempDir dir;
  // The missing parent folder is not created, and the error names the file.
  auto written = write_file_atomic(dir.path / "absent" / "data.json", "x");
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find("data.json"), std::string::npos);
}

TEST(PathsTest, AppDataDirIsCreatedPrivateUnderDataHome) {
  TempDir dir;
  // Neither "deep" nor "share" exists yet, and the folders made on the way must be private too.
  ScopedEnv data("XDG_DATA_HOME", (dir.path / "deep" / "share").string());
  auto app = app_data_dir();
  EXPECT_EQ(app, dir.path / "deep" / "share" / build::app_id);
  EXPECT_TRUE(std::filesystem::is_directory(app));
  EXPECT_EQ(mode_of(app), 0700u);
  EXPECT_EQ(mode_of(dir.path / "deep"), 0700u);
}

TEST(PathsTest, ExistingAppFolderIsMadePrivate) {
  TempDir dir;
  ScopedEnv data("XDG_DATA_HOME", dir.path.string());
  std::filesystem::create_directory(dir.path / build::app_id);
  std::filesystem::permissions(dir.path / build::app_id, std::filesystem::perms(0755));
  EXPECT_EQ(mode_of(app_data_dir()), 0700u);
}

TEST(PathsTest, UnsetOrRelativeBaseFallsBackToHome) {
  TempDir dir;
  ScopedEnv home("HOME", dir.path.string());
  // Unset, relative and empty values all count as no base folder. The inner variables are restored
  // after each turn, before the next value is set.
  for (std::optional<std::string> value : {std::optional<std::string>{}, std::optional<std::string>{"rel/dir"},
                                           std::optional<std::string>{""}}) {
    ScopedEnv data("XDG_DATA_HOME", value);
    ScopedEnv config("XDG_CONFIG_HOME", value);
    EXPECT_EQ(app_data_dir(), dir.path / ".local/share" / build::app_id);
    EXPECT_EQ(config_home(), dir.path / ".config");
  }
  ScopedEnv config("XDG_CONFIG_HOME", "/etc/xdg-test");
  EXPECT_EQ(config_home(), std::filesystem::path("/etc/xdg-test"));
}

}  // namespace
}  // namespace brisel
