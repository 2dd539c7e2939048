/*
 * Unpacks small archives built in memory with unzip_into and unpack_tar_bz2, then compares the
 * files on disk with the expected tree. Strip mode drops the first path part and keeps the rest,
 * Flatten keeps the last part alone. Entries with unwanted paths or types are passed over and the
 * call still succeeds, while unreadable archives and exceeded limits make it fail.
 */
#include "speech/download/unpack.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "speech/download/archive_fixtures.h"

namespace brisel::speech {
namespace {

using testing::TarEntry;
using testing::ZipEntry;
using testing::read_text;
using testing::tree_of;
using testing::write_text;
using Z = ZipEntry::Kind;
using T = TarEntry::Kind;

// `dest` lies one level inside the temporary folder and is not created here. A file that climbs
// out with ../ lands in `root`, where listing root.path shows it.
struct UnpackTest : ::testing::Test {
  testing::TempDir root;
  std::filesystem::path dest = root.path / "dest";
};

TEST_F(UnpackTest, ZipNamesThatLeaveTheFolderAreSkipped) {
  // A path with .. is skipped even when it would stay inside, as top/a/../x would; a lone dot is
  // dropped, so top/a/./b.txt becomes a/b.txt.
  auto zip = testing::make_zip({
      {"/etc/x", "abs"},         {"../x", "up"},          {"a/../../x", "up2"},
      {"top/a/../x", "inner"},   {"C:\\x", "drive"},       {"..\\x", "back"},
      {"top/a/./b.txt", "kept"}, {"top/c.txt", "kept too"},
  });
  ASSERT_TRUE(unzip_into(zip, dest, UnpackMode::Strip));
  EXPECT_EQ(tree_of(root.path), (std::vector<std::string>{"dest", "dest/a", "dest/a/b.txt", "dest/c.txt"}));
  EXPECT_EQ(read_text(dest / "a" / "b.txt"), "kept");
}

TEST_F(UnpackTest, ZipStripModeDropsTheTopFolder) {
  // The entries top and file.txt have nothing left once the first part is gone, so neither is
  // written, and file.txt keeps the text from top/file.txt. The empty folder is still made.
  auto zip = testing::make_zip({{"top/", "", Z::Folder},
                                {"top/file.txt", "uno"},
                                {"top/sub/", "", Z::Folder},
                                {"top/empty/", "", Z::Folder},
                                {"top/sub/deep.txt", "dos"},
                                {"top", "alone"},
                                {"file.txt", "no folder"}});
  ASSERT_TRUE(unzip_into(zip, dest, UnpackMode::Strip));
  EXPECT_EQ(tree_of(dest), (std::vector<std::string>{"empty", "file.txt", "sub", "sub/deep.txt"}));
  EXPECT_EQ(read_text(dest / "file.txt"), "uno");
}

TEST_F(UnpackTest, ZipFlattenModeKeepsOnlyFileNames) {
  auto zip = testing::make_zip({{"pkg/lib/", "", Z::Folder}, {"pkg/lib/libvosk.so", "ELF"}, {"pkg/README", "r"}});
  ASSERT_TRUE(unzip_into(zip, dest, UnpackMode::Flatten));
  EXPECT_EQ(tree_of(dest), (std::vector<std::string>{"README", "libvosk.so"}));
  EXPECT_EQ(read_text(dest / "libvosk.so"), "ELF");
}

TEST_F(UnpackTest, ZipLinkEntriesAreNeverWritten) {
  for (UnpackMode mode : {UnpackMode::Flatten, UnpackMode::Strip}) {
    // A zip link is stored as a file whose data is the target path. Neither a link nor a file with
    // that text may appear, and the entry after it is still unpacked.
    auto zip = testing::make_zip({{"top/libvosk.so", "/etc/passwd", Z::Link}, {"top/real.txt", "real"}});
    ASSERT_TRUE(unzip_into(zip, dest, mode));
    EXPECT_EQ(tree_of(dest), (std::vector<std::string>{"real.txt"}));
    std::filesystem::remove_all(dest);
  }
}

TEST_F(UnpackTest, ZipNeverWritesThroughALinkAlreadyInTheFolder) {
  write_text(root.path / "outside.txt", "precious");
  std::filesystem::create_directories(dest);
  std::filesystem::create_directory(root.path / "elsewhere");
  std::filesystem::create_symlink(root.path / "outside.txt", dest / "file.txt");
  std::filesystem::create_directory_symlink(root.path / "elsewhere", dest / "sub");

  // One link stands where the file goes, the other where its folder goes. Both make the zip call
  // fail, and the targets stay as they were.
  auto through_file = unzip_into(testing::make_zip({{"top/file.txt", "evil"}}), dest, UnpackMode::Strip);
  auto through_folder = unzip_into(testing::make_zip({{"top/sub/x", "evil"}}), dest, UnpackMode::Strip);
  EXPECT_FALSE(through_file);
  EXPECT_FALSE(through_folder);
  EXPECT_EQ(read_text(root.path / "outside.txt"), "precious");
  EXPECT_TRUE(std::filesystem::is_empty(root.path / "elsewhere"));
}

TEST_F(UnpackTest, ZipCrcMismatchFailsAfterPartOfTheFileWasWritten) {
  std::string data(20000, 'a');
  // Stored uncompressed, the 20000 bytes can be found and altered while the recorded CRC stays
  // that of the original. The mismatch shows only after the last byte, when at least 8192 bytes
  // are on disk, so a caller must expect a partial file after an error.
  auto zip = testing::make_zip({{"top/big.bin", data, Z::File, ZIP_CM_STORE}});
  // The stored data is the plain text: change its last byte.
  std::string raw(zip.begin(), zip.end());
  std::size_t at = raw.find(data);
  ASSERT_NE(at, std::string::npos);
  zip[at + data.size() - 1] = 'b';
  auto result = unzip_into(zip, dest, UnpackMode::Strip);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "CRC error");
  EXPECT_GE(std::filesystem::file_size(dest / "big.bin"), 8192u);
}

TEST_F(UnpackTest, ZipRefusesWhatItCannotReadSafely) {
  struct Case {
    testing::ByteVec archive;
    std::string error;
  };
  const Case cases[] = {
      {testing::bytes_of("not a zip at all"), "Not a zip archive"},
      {testing::make_zip({{"top/a.txt", "x", Z::File, ZIP_CM_BZIP2}}), "Compression method not supported"},
      {testing::make_zip({{"top/a.txt", "x", Z::File, ZIP_CM_DEFLATE, true}}), "No password provided"},
  };
  for (const Case& c : cases) {
    auto result = unzip_into(c.archive, dest, UnpackMode::Strip);
    ASSERT_FALSE(result) << c.error;
    EXPECT_EQ(result.error(), c.error);
    EXPECT_FALSE(std::filesystem::exists(dest / "a.txt"));
  }
}

TEST_F(UnpackTest, ExistingFilesAreReplacedNotAppended) {
  std::filesystem::create_directories(dest);
  // Longer than the new text, so writing over it without cutting it would leave "newuch longer old
  // content".
  write_text(dest / "file.txt", "a much longer old content");
  ASSERT_TRUE(unzip_into(testing::make_zip({{"top/file.txt", "new"}}), dest, UnpackMode::Strip));
  EXPECT_EQ(read_text(dest / "file.txt"), "new");
  ASSERT_TRUE(unpack_tar_bz2(testing::make_tar_bz2({{"top/file.txt", "tar"}}), dest, UnpackMode::Strip));
  EXPECT_EQ(read_text(dest / "file.txt"), "tar");
}

TEST_F(UnpackTest, ArchivesThatUnpackToFarTooMuchAreStopped) {
  // 4 MiB of zeros pack into far less than the 1 MiB limit, so the limit must count unpacked
  // bytes.
  const std::string zeros(4u << 20, '\0');
  auto zip = unzip_into(testing::make_zip({{"top/bomb", zeros}}), dest, UnpackMode::Strip, 1u << 20);
  auto tar = unpack_tar_bz2(testing::make_tar_bz2({{"top/bomb", zeros}}), dest, UnpackMode::Strip, {}, 1u << 20);
  ASSERT_FALSE(zip);
  ASSERT_FALSE(tar);
  EXPECT_EQ(zip.error(), kUnpackTooLarge);
  EXPECT_EQ(tar.error(), kUnpackTooLarge);
}

TEST_F(UnpackTest, TarStripModeUnpacksOneTopFolder) {
  // An empty part and a dot inside the path are dropped: voz//tokens.txt becomes tokens.txt.
  // Folder x has no entry of its own and is made for y.txt.
  auto tar = testing::make_tar_bz2({{"voz/", "", T::Folder},
                                    {"voz/voz.onnx", "onnx"},
                                    {"voz/espeak-ng-data/phontab", "ph"},
                                    {"voz//tokens.txt", "tok"},
                                    {"voz/./x/y.txt", "y"},
                                    {"solo.txt", "short path"}});
  ASSERT_TRUE(unpack_tar_bz2(tar, dest, UnpackMode::Strip));
  EXPECT_EQ(tree_of(dest), (std::vector<std::string>{"espeak-ng-data", "espeak-ng-data/phontab", "tokens.txt", "voz.onnx",
                                                     "x", "x/y.txt"}));
}

TEST_F(UnpackTest, TarEntriesThatLeaveTheFolderOrStartWithDotAreSkipped) {
  // A leading dot is not dropped as one further in is: ./voz/a.txt is skipped although it stays
  // inside.
  auto tar = testing::make_tar_bz2({{"./voz/a.txt", "dot"},
                                    {"/voz/abs.txt", "abs"},
                                    {"../voz/up.txt", "up"},
                                    {"voz/../../up2.txt", "up2"},
                                    {"voz/a/../inner.txt", "inner"},
                                    {"voz/ok.txt", "ok"}});
  ASSERT_TRUE(unpack_tar_bz2(tar, dest, UnpackMode::Strip));
  EXPECT_EQ(tree_of(root.path), (std::vector<std::string>{"dest", "dest/ok.txt"}));
}

TEST_F(UnpackTest, TarFlattenKeepsOnlyRegularFilesWithWantedNames) {
  auto tar = testing::make_tar_bz2({{"pkg/lib/libonnxruntime.so", "onnx"},
                                    {"pkg/lib/libother.so", "other"},
                                    {"pkg/lib/libsherpa-onnx-c-api.so", "/etc/passwd", T::Symlink},
                                    {"pkg/lib2/libsherpa-onnx-c-api.so", "pkg/lib/libother.so", T::Hardlink},
                                    {"pkg/LIBONNXRUNTIME.SO", "case"}});
  // The link entries carry a wanted name but are not regular files, and names are matched with
  // their case. The call succeeds although one wanted name was never written, so success does not
  // mean the whole list is there.
  const std::vector<std::string> wanted{"libonnxruntime.so", "libsherpa-onnx-c-api.so"};
  ASSERT_TRUE(unpack_tar_bz2(tar, dest, UnpackMode::Flatten, wanted));
  EXPECT_EQ(tree_of(dest), (std::vector<std::string>{"libonnxruntime.so"}));
  EXPECT_EQ(read_text(dest / "libonnxruntime.so"), "onnx");
}

TEST_F(UnpackTest, TarReplacesALinkInTheFolderInsteadOfWritingThroughIt) {
  write_text(root.path / "outside.txt", "precious");
  std::filesystem::create_directories(dest);
  std::filesystem::create_symlink(root.path / "outside.txt", dest / "file.txt");
  // Unlike the zip side, which fails on a link, this call succeeds: the link goes, its target is
  // untouched and a regular file takes its place.
  ASSERT_TRUE(unpack_tar_bz2(testing::make_tar_bz2({{"top/file.txt", "new"}}), dest, UnpackMode::Strip));
  EXPECT_EQ(read_text(root.path / "outside.txt"), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(dest / "file.txt"));
  EXPECT_EQ(read_text(dest / "file.txt"), "new");
}

TEST_F(UnpackTest, BrokenTarStreamsFailWithTheReadersText) {
  // Half an archive, junk behind a bzip2 signature and no bytes at all must fail alike; the
  // wording is left open and must just not be empty.
  auto tar = testing::make_tar_bz2({{"top/a.txt", std::string(100000, 'x')}, {"top/b.txt", "b"}});
  tar.resize(tar.size() / 2);
  auto cut = unpack_tar_bz2(tar, dest, UnpackMode::Strip);
  auto junk = unpack_tar_bz2(testing::bytes_of("BZh91AY&SY garbage"), dest, UnpackMode::Strip);
  auto empty = unpack_tar_bz2({}, dest, UnpackMode::Strip);
  for (const auto* r : {&cut, &junk, &empty}) {
    ASSERT_FALSE(*r);
    EXPECT_FALSE(r->error().empty());
  }
}

}  // namespace
}  // namespace brisel::speech
