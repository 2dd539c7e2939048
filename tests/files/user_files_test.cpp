// Saving into the download folder and reading a picked file.
#include "files/user_files.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/temp_dir.h"

namespace brisel {
namespace {

TEST(SafeFileName, KeepsTheNameInsideItsFolder) {
  // Separators, control characters and leading dots are dropped, not replaced, so
  // "../../etc/passwd" becomes the single name "etcpasswd". A name with nothing left, such as
  // "..", falls back to "brisel".
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"brisel-5-mar-2026.json", "brisel-5-mar-2026.json"},
      {"../../etc/passwd", "etcpasswd"},
      {"a\\b/c", "abc"},
      {"..", "brisel"},
      {".hidden", "hidden"},
      {"line\nbreak\x01.md", "linebreak.md"},
      {"", "brisel"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(safe_file_name(in), out) << in;
  // Long names are cut to 200 bytes, never inside a character.
  std::string n;
  // "ñ" takes two bytes in UTF-8, so n is 300 bytes long.
  for (int i = 0; i < 150; ++i) n += "ñ";
  // In n a cut at 200 bytes falls between two characters. The "a" in front shifts them by one, so
  // the same cut would split an "ñ" and has to move back to 199.
  for (const std::string& name : {std::string(300, 'a'), n, "a" + n}) {
    std::string safe = safe_file_name(name);
    EXPECT_LE(safe.size(), 200u);
    // The lower bound catches a cut that removes far more than one character.
    EXPECT_GE(safe.size(), 190u);
    EXPECT_TRUE(g_utf8_validate(safe.data(), static_cast<gssize>(safe.size()), nullptr)) << safe;
  }
}

TEST(SaveNewFile, NeverOverwritesAndNumbersTheName) {
  testing::TempDir dir;
  // Nothing here creates this folder, so the first save has to.
  const auto folder = dir.path / "Descargas";
  auto first = save_new_file(folder, "copia.json", "uno");
  auto second = save_new_file(folder, "copia.json", "dos");
  auto third = save_new_file(folder, "copia.json", "tres");
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(first->filename(), "copia.json");
  // The number goes before the extension, and counting starts at 2 because the first file keeps
  // the plain name.
  EXPECT_EQ(second->filename(), "copia (2).json");
  EXPECT_EQ(third->filename(), "copia (3).json");
  EXPECT_EQ(testing::read_text(*first), "uno");
  EXPECT_EQ(testing::read_text(*third), "tres");
}

TEST(SaveNewFile, OnlyItsOwnerMayReadTheCopy) {
  testing::TempDir dir;
  // The umask belongs to the whole process, so the old one is put back before the first assertion
  // that could leave the test early.
  const mode_t old = ::umask(0);  // not even a permissive umask opens it up
  auto saved = save_new_file(dir.path, "copia.json", "{}");
  ::umask(old);
  ASSERT_TRUE(saved);
  struct stat st {};
  ASSERT_EQ(::stat(saved->c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SaveNewFile, ASymlinkUnderTheNameIsNotFollowed) {
  testing::TempDir dir;
  const auto target = dir.path / "target";
  std::ofstream(target) << "keep";
  // The link makes the name count as taken, so the save moves on to the next number instead of
  // writing through the link into target.
  std::filesystem::create_symlink(target, dir.path / "copia.json");
  auto saved = save_new_file(dir.path, "copia.json", "new");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->filename(), "copia (2).json");
  EXPECT_EQ(testing::read_text(target), "keep");
}

TEST(ReadPickedFile, ReadsUpToTheLimitAndReportsALargerFileBySize) {
  testing::TempDir dir;
  const auto file = dir.path / "copia.json";
  std::ofstream(file) << "{\"app\":\"brisel\"}";
  auto small = read_picked_file(file, 100);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->name, "copia.json");
  EXPECT_EQ(small->text, "{\"app\":\"brisel\"}");
  // The file holds 16 bytes, over the limit of 5. The call still succeeds, with the size but no
  // text, so a caller can tell a large file from an unreadable one.
  auto big = read_picked_file(file, 5);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->size, 16u);
  EXPECT_FALSE(big->text);
  // A folder gives a failure, not an empty text.
  EXPECT_FALSE(read_picked_file(dir.path, 100));
}

}  // namespace
}  // namespace brisel
