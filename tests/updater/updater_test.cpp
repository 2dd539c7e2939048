// The updater against a loopback server, with packages signed at test time.
#include "updater/updater.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ipc/json.h"
#include "net/loopback_server.h"
#include "platform/temp_dir.h"
#include "updater/install.h"
#include "updater/minisign.h"
#include "updater/package_fixture.h"
#include "updater/unpack.h"

namespace brisel::updater {
namespace {

namespace fs = std::filesystem;
using brisel::testing::dir_entry;
using brisel::testing::Entry;
using brisel::testing::file_entry;
using brisel::testing::link_entry;
using brisel::testing::KeyPair;
using brisel::testing::LoopbackServer;
using brisel::testing::ScriptedAnswer;
using brisel::testing::tar_gz;

// The program of the new version: writes its second argument to the file given
// first, through a rename, so the test never reads a half-written mark.
const std::string kNewProgram = "#!/bin/sh\nprintf '%s' \"$2\" > \"$1.part\" && mv \"$1.part\" \"$1\"\n";

// The package is listed under platform_key(), the same key the tests' updaters are configured
// with, so they find their own entry.
std::string manifest(const std::string& version, const std::string& url, const std::string& signature) {
  Json m = {{"version", version}, {"notes", "Arreglos."}, {"pub_date", "2026-12-01T00:00:00Z"},
            {"platforms", {{platform_key(), {{"url", url}, {"signature", signature}}}}}};
  return m.dump();
}

// Everything under `dir`, with each file's content: what "nothing written" compares.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> out;
  // Paths are kept relative to `dir` and folders get an entry of their own, so an added empty
  // folder also shows up as a difference. Permissions and times are not compared.
  for (const auto& e : fs::recursive_directory_iterator(dir))
    out[fs::relative(e.path(), dir).string()] = e.is_regular_file() ? brisel::testing::read_text(e.path()) : "<dir>";
  return out;
}

// Gives each test an installed old version under a prefix, a package of the new one and a server
// to offer it. Keys, signatures and marks go in tmp beside the prefix, so a snapshot of root holds
// nothing but the installation.
class UpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = tmp.path / "prefix";
    tree = root / "lib" / "brisel";
    fs::create_directories(tree);
    std::ofstream(tree / "brisel") << "old program";
    // Without this empty file the updater refuses to touch the tree, as
    // AnInstallNotMadeByMakeInstallIsNotUpdated checks.
    std::ofstream(tree / std::string(kInstallMarker));
    // The package has no such file, so its absence after an install shows that the tree was
    // replaced whole and not written over.
    std::ofstream(tree / "old-only.txt") << "old";
    package = tar_gz({file_entry("brisel", kNewProgram, 0755), dir_entry("share"), file_entry("share/notes.txt", "new")});
  }

  // The default version is 0.1.12, so a manifest for 0.1.13 is an update. The executable's path
  // tells the updater which tree to replace.
  Updater make(const std::string& manifest_url, const std::string& key_text, std::string current = "0.1.12") {
    return Updater(UpdaterSettings{.endpoints = {manifest_url}, .pubkey = key_text, .current_version = current,
                                   .executable = tree / "brisel", .platform = platform_key()});
  }
  // Serves the manifest, then the package.
  void serve(const std::string& version, const std::string& signature, const std::string& body) {
    // Answers are queued in the order the updater asks: the check takes the manifest, the download
    // takes the package.
    server.answer(ScriptedAnswer::json(200, manifest(version, server.base() + "/brisel.tar.gz", signature)));
    server.answer(ScriptedAnswer{ScriptedAnswer::Kind::Respond, 200, body, {{"Content-Type", "application/gzip"}}, {}});
  }

  brisel::testing::TempDir tmp;
  fs::path root, tree;
  std::string package;
  LoopbackServer server;
};

TEST_F(UpdaterTest, AValidUpdateInstallsIntoTheTreeAndRelaunches) {
  // minisign can sign the bytes or their hash; an update has to install with either form.
  for (bool prehashed : {true, false}) {
    SCOPED_TRACE(prehashed ? "prehashed" : "plain");
    // The framework ran SetUp once before the test; the second round needs it again because the
    // first ends by removing root.
    SetUp();
    KeyPair keys(tmp.path, "k");
    serve("0.1.13", keys.sign(tmp.path, package, "timestamp:1 version:0.1.13", prehashed), package);
    Updater updater = make(server.base() + "/latest.json", keys.config_text());

    auto found = updater.check(std::chrono::seconds(10));
    ASSERT_TRUE(found) << found.error();
    // The result has two layers: the outer one holds an error, the inner one is empty when there
    // is nothing newer. Both have to be tested before the update is read.
    ASSERT_TRUE(*found);
    EXPECT_EQ((*found)->version, "0.1.13");
    EXPECT_EQ((*found)->notes, "Arreglos.");

    std::optional<std::uint64_t> total;
    std::uint64_t received = 0;
    // Each chunk call reports the bytes just received, not a running total, so they are added up
    // and compared with the package size.
    auto got = updater.download({.started = [&](auto t) { total = t; }, .chunk = [&](std::uint64_t n) { received += n; }});
    ASSERT_TRUE(got) << got.error();
    EXPECT_EQ(total, package.size());
    EXPECT_EQ(received, package.size());

    auto installed = updater.install();
    ASSERT_TRUE(installed) << installed.error();
    EXPECT_EQ(installed->program, tree / "brisel");
    auto after = snapshot(root);
    EXPECT_EQ(after["lib/brisel/brisel"], kNewProgram);
    EXPECT_EQ(after["lib/brisel/share/notes.txt"], "new");
    EXPECT_TRUE(after.contains("lib/brisel/.brisel-install"));
    EXPECT_FALSE(after.contains("lib/brisel/old-only.txt"));
    // The new tree is on trial, and the replaced one waits beside it until the new program has started.
    EXPECT_TRUE(on_trial(tree, installed->watch));
    EXPECT_EQ(after["lib/.brisel.previous/old-only.txt"], "old");
    // A program no longer in the tree confirms nothing.
    confirm_started(tree, tree / "brisel", tmp.path);
    EXPECT_TRUE(on_trial(tree, installed->watch));
    confirm_started(tree, tree / "brisel", tree / "brisel");
    EXPECT_FALSE(on_trial(tree, installed->watch));
    // The six are lib, lib/brisel, and within it the program, the install marker, share and
    // share/notes.txt. A trial marker or a previous tree still there would raise the count.
    EXPECT_EQ(snapshot(root).size(), 6u) << "no leftover tree beside the new one";

    const fs::path mark = tmp.path / "relaunched";
    // The second round would otherwise find the first round's mark and pass without waiting for
    // its own program.
    fs::remove(mark);
    ASSERT_TRUE(relaunch(installed->program, {mark.string(), "--autostart"}));
    for (int i = 0; i < 200 && !fs::exists(mark); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(brisel::testing::read_text(mark), "--autostart");

    // Start over from the old tree for the next round.
    fs::remove_all(root);
  }
}

// A kill while unpacking leaves a scratch folder: the next check removes it.
// A new program that does not start gives way to the tree it replaced.
TEST_F(UpdaterTest, CutOffInstallsAreCleanedAndAnUpdateCanBeTakenBack) {
  // Taken before the scratch folder exists, so the last comparison shows both that the folder is
  // gone and that the old tree is back as it was.
  const auto before = snapshot(root);
  const fs::path scratch = root / "lib" / ".brisel.new-Ab12Cd";
  fs::create_directories(scratch / "share");
  std::ofstream(scratch / "brisel") << "half";
  KeyPair keys(tmp.path, "k");
  serve("0.1.13", keys.sign(tmp.path, package, "timestamp:1 version:0.1.13", false), package);
  Updater updater = make(server.base() + "/latest.json", keys.config_text());
  auto found = updater.check(std::chrono::seconds(10));
  ASSERT_TRUE(found) << found.error();
  EXPECT_FALSE(fs::exists(scratch));

  ASSERT_TRUE(updater.download({}));
  ASSERT_TRUE(updater.install());
  EXPECT_EQ(brisel::testing::read_text(tree / "brisel"), kNewProgram);
  EXPECT_FALSE(install_package(tree, package)) << "the way back stays while the new version is on trial";
  ASSERT_TRUE(roll_back(tree));
  EXPECT_EQ(snapshot(root), before);
  EXPECT_FALSE(roll_back(tree)) << "only one way back";
}

TEST_F(UpdaterTest, RefusedUpdatesWriteNothing) {
  KeyPair mine(tmp.path, "mine");
  KeyPair other(tmp.path, "other");
  std::string flipped = package;
  // Changing one bit in the middle keeps the length the same, so the size cannot give the change
  // away and the signature has to.
  flipped[flipped.size() / 2] ^= 0x01;
  // The manifest announces 0.1.13 in each case. The third one has a valid signature over the right
  // bytes, but its trusted comment names 0.1.10, which alone is enough to refuse it.
  struct Case {
    const char* what;
    std::string signature;
    std::string body;
    const char* error;
  } cases[] = {
      {"one flipped byte", mine.sign(tmp.path, package, "version:0.1.13"), flipped, "no coincide"},
      {"another key", other.sign(tmp.path, package, "version:0.1.13"), package, "otra clave"},
      {"a signature for another version", mine.sign(tmp.path, package, "version:0.1.10"), package, "no corresponde"},
      {"no signature", "", package, "no está firmada"},
  };
  const auto before = snapshot(root);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    serve("0.1.13", c.signature, c.body);
    Updater updater = make(server.base() + "/latest.json", mine.config_text());
    auto found = updater.check(std::chrono::seconds(10));
    std::string error;
    // A refusal may come from the check or from the download, so the first error met is kept. If
    // neither refuses, the text stays empty and the search below fails the test.
    if (!found) error = found.error();
    else if (auto got = updater.download({}); !got) error = got.error();
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // A refused update must leave nothing behind that install could still use.
    EXPECT_FALSE(updater.install());
    EXPECT_EQ(snapshot(root), before);
  }
}

TEST_F(UpdaterTest, OlderOrEqualVersionsAreNotOffered) {
  KeyPair keys(tmp.path, "k");
  // One version is lower, one equal, and 0.0.99 has a last part above 12 but a lower middle part,
  // so comparing last parts alone would wrongly offer it.
  for (const char* version : {"0.1.11", "0.1.12", "0.0.99"}) {
    SCOPED_TRACE(version);
    server.answer(ScriptedAnswer::json(200, manifest(version, server.base() + "/p", keys.sign(tmp.path, package, std::string("version:") + version))));
    Updater updater = make(server.base() + "/latest.json", keys.config_text());
    auto found = updater.check(std::chrono::seconds(10));
    ASSERT_TRUE(found) << found.error();
    // Having nothing newer is a success with an empty answer, not an error.
    EXPECT_FALSE(*found);
    EXPECT_FALSE(updater.download({}));
  }
}

TEST_F(UpdaterTest, PlainHttpToAnotherComputerIsRefused) {
  KeyPair keys(tmp.path, "k");
  // The manifest address itself.
  Updater remote = make("http://192.0.2.1/latest.json", keys.config_text());
  auto found = remote.check(std::chrono::seconds(2));
  ASSERT_FALSE(found);
  // The message has to name https, which tells a refusal of the address from a connection that
  // merely timed out.
  EXPECT_NE(found.error().find("https"), std::string::npos) << found.error();
  // A package address in a served manifest.
  server.answer(ScriptedAnswer::json(200, manifest("0.1.13", "http://192.0.2.1/brisel.tar.gz", keys.sign(tmp.path, package, "version:0.1.13"))));
  // The manifest itself comes over plain HTTP from the loopback server and is accepted; the
  // package address in it is what fails, already at the check.
  auto via = make(server.base() + "/latest.json", keys.config_text()).check(std::chrono::seconds(10));
  ASSERT_FALSE(via);
  EXPECT_NE(via.error().find("https"), std::string::npos) << via.error();
  // The one request is the second updater's manifest; the package was not asked for.
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(UpdaterTest, EndpointsAreTriedInOrder) {
  KeyPair keys(tmp.path, "k");
  server.answer(ScriptedAnswer::text(500, "caído"));
  // The signature is just "x", and the version is still offered: this test stops at the check, so
  // it needs no signed package.
  server.answer(ScriptedAnswer::json(200, manifest("0.2.0", server.base() + "/p", "x")));
  Updater updater(UpdaterSettings{.endpoints = {server.base() + "/a.json", server.base() + "/b.json"},
                                  .pubkey = keys.config_text(), .current_version = "0.1.12",
                                  .executable = tree / "brisel", .platform = platform_key()});
  auto found = updater.check(std::chrono::seconds(10));
  ASSERT_TRUE(found && *found);
  EXPECT_EQ((*found)->version, "0.2.0");
  auto requests = server.requests();
  // Asserted, not just expected, because the lines below index both requests.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].target, "/a.json");
  EXPECT_EQ(requests[1].target, "/b.json");
}

TEST_F(UpdaterTest, AnInstallNotMadeByMakeInstallIsNotUpdated) {
  fs::remove(tree / std::string(kInstallMarker));
  KeyPair keys(tmp.path, "k");
  auto found = make(server.base() + "/latest.json", keys.config_text()).check(std::chrono::seconds(10));
  ASSERT_FALSE(found);
  EXPECT_NE(found.error().find("no se puede actualizar sola"), std::string::npos);
  // The refusal comes before any request, so an install that cannot be updated does not contact
  // the server.
  EXPECT_TRUE(server.requests().empty());
  auto unset = make(server.base() + "/latest.json", "");
  fs::create_directories(tree);
  // The marker is put back so that the next refusal comes from the key setting and not from the
  // tree.
  std::ofstream(tree / std::string(kInstallMarker));
  EXPECT_EQ(unset.check(std::chrono::seconds(1)).error(), "Las actualizaciones no están configuradas en esta copia de Brisel.");
}

TEST(Unpack, EntriesNeverLeaveTheFolder) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;
  } cases[] = {
      {"a parent step", {file_entry("../evil", "x")}},
      {"a parent step inside", {file_entry("a/../../evil", "x")}},
      {"an absolute name", {file_entry("/tmp/evil", "x")}},
      {"a symbolic link", {link_entry("link", "/etc")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    brisel::testing::TempDir tmp;
    // The destination sits one level below tmp so that an escape lands where the test can look.
    // From dest, "a/../../evil" goes into a, back to dest, then up to tmp, giving tmp/evil.
    const fs::path dest = tmp.path / "dest";
    fs::create_directories(dest);
    EXPECT_FALSE(unpack_package(tar_gz(c.entries), dest));
    EXPECT_FALSE(fs::exists(tmp.path / "evil"));
    EXPECT_FALSE(fs::exists(dest / "link"));
  }
  brisel::testing::TempDir tmp;
  EXPECT_FALSE(unpack_package("not a package", tmp.path));
}

TEST(Minisign, ReadsTheKeyInEachForm) {
  brisel::testing::TempDir tmp;
  KeyPair keys(tmp.path, "k");
  std::string file = brisel::testing::read_text(keys.pub);
  auto a = parse_public_key(keys.config_text());
  auto b = parse_public_key(file);
  // Cutting after the first newline drops the comment line and leaves the bare key line. With the
  // Base64 of the whole file and the file itself, that makes three forms, which must all give the
  // same key.
  auto c = parse_public_key(file.substr(file.find('\n') + 1));
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->key, b->key);
  EXPECT_EQ(a->key, c->key);
  // Four Base64 characters with one pad hold two bytes, too few for a key.
  EXPECT_FALSE(parse_public_key("RWQ="));
  const std::string sig = keys.sign(tmp.path, "hola", "version:1.0.0");
  auto parsed = parse_signature(sig);
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(verify(*a, *parsed, "hola"));
  EXPECT_FALSE(verify(*a, *parsed, "hola!"));
  // The trusted comment is signed too.
  Signature forged = *parsed;
  // Only the comment's text changes while the signature bytes stay, so the check must fail even
  // though "hola" is still the signed content. The updater relies on this when it reads the
  // version from the comment.
  forged.trusted_comment = "version:9.9.9";
  EXPECT_FALSE(verify(*a, forged, "hola"));
}

}  // namespace
}  // namespace brisel::updater
