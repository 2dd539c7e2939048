/*
 * Drives a JSON key-value store kept in files under one folder, mostly through the same calls the
 * page makes. A load turns a path into a "rid", get and set work on the values in memory under
 * that rid, and save writes them to disk. A second PageStore over the same folder plays the part
 * of a later run, since it shares nothing with the first but the files. The failure tests separate
 * content that cannot be parsed, which is moved aside, from files that cannot be read and paths
 * that lead out of the folder, which are refused and left alone.
 */
#include "store/store_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include <fstream>
#include <regex>
#include <sstream>

#include "app/page_call.h"
#include "app/test_services.h"
#include "platform/fake/fake_host.h"
#include "platform/temp_dir.h"

namespace brisel {
namespace {

namespace fs = std::filesystem;
using testing::mode_of;
using testing::TempDir;

using testing::read_text;
using testing::write_text;

// The store files as the page reaches them: "plugin:store|<command>" calls
// from the main window, through the command table.
class PageStore {
 public:
  // The clock supplies the time used in the names of files moved aside. By default it is the real
  // one; tests that compare such names pass a fixed time.
  explicit PageStore(fs::path folder, StoreFiles::Clock now = [] { return std::time(nullptr); }) {
    app_.services = testing::services_in(host_, folder, std::move(now));
  }
  Reply command(std::string_view command, const Json& args) {
    return testing::page_call(app_, "plugin:store|" + std::string(command), args);
  }
  // The files themselves, for a call that must make no other use of the process's resources.
  StoreFiles& files() { return app_.services->store; }

 private:
  // Declared before app_, which is built from it and so must also be destroyed first.
  FakeHost host_;
  App app_{host_};
};

// Members are built in order: the temporary folder, the path inside it, then the store over that
// path. The data folder itself is made last, in the constructor body, so the store has to accept a
// folder that does not exist yet.
struct StoreTest : ::testing::Test {
  TempDir dir;
  fs::path folder = dir.path / "data";
  PageStore store{folder, [] { return std::time_t{1700000000}; }};

  StoreTest() { fs::create_directory(folder); }

  // Runs a command that should succeed. A failure is recorded without ending the test, and a null
  // value is returned, because json() is called only on a reply that is not an error.
  Json ok(PageStore& s, std::string_view command, const Json& args) {
    Reply reply = s.command(command, args);
    EXPECT_FALSE(reply.is_error()) << command << ": " << (reply.is_error() ? reply.error_text() : "");
    return reply.is_error() ? Json() : reply.json();
  }
  Json load(PageStore& s, std::string_view path) { return ok(s, "load", {{"path", path}}); }
};

TEST_F(StoreTest, RoundTripThroughTheFile) {
  Json loaded = load(store, "brisel.json");
  // Null means that no file was moved aside, which is also the answer for a file that does not
  // exist yet.
  EXPECT_EQ(loaded["movedAside"], nullptr);
  Json rid = loaded["rid"];
  ok(store, "set", {{"rid", rid}, {"key", "settings"}, {"value", {{"theme", "dark"}, {"n", 3}}}});
  ok(store, "set", {{"rid", rid}, {"key", "notes"}, {"value", Json::array({"á", nullptr})}});
  EXPECT_FALSE(fs::exists(folder / "brisel.json"));  // nothing reaches the disk before save
  ok(store, "save", {{"rid", rid}});

  // Starts with empty memory, so the values it returns can only have come from the saved file.
  PageStore other(folder);
  Json again = load(other, "brisel.json");
  EXPECT_EQ(ok(other, "get", {{"rid", again["rid"]}, {"key", "settings"}}),
            (Json{{"exists", true}, {"value", {{"theme", "dark"}, {"n", 3}}}}));
  EXPECT_EQ(ok(other, "get", {{"rid", again["rid"]}, {"key", "notes"}})["value"], Json::array({"á", nullptr}));
  // An absent key is no error. "exists" is what tells it from a key whose stored value is null.
  EXPECT_EQ(ok(other, "get", {{"rid", again["rid"]}, {"key", "absent"}}),
            (Json{{"exists", false}, {"value", nullptr}}));
}

TEST_F(StoreTest, SamePathGivesSameStore) {
  Json first = load(store, "brisel.json")["rid"];
  ok(store, "set", {{"rid", first}, {"key", "k"}, {"value", 1}});
  EXPECT_EQ(load(store, "brisel.json")["rid"], first);
  // Paths are compared after being normalized, so two spellings of one file cannot end up as two
  // stores that overwrite each other's saves.
  EXPECT_EQ(load(store, "./brisel.json")["rid"], first);
  EXPECT_NE(load(store, "other.json")["rid"], first);
}

TEST_F(StoreTest, SavedFileIsPrivate) {
  // The folder starts out open to other users, so the last check proves that an existing folder is
  // narrowed to 0700, not just that new ones are created that way.
  fs::permissions(folder, fs::perms(0755));
  Json rid = load(store, "sub/brisel.json")["rid"];
  ok(store, "save", {{"rid", rid}});
  EXPECT_EQ(read_text(folder / "sub/brisel.json"), "{}");
  EXPECT_EQ(mode_of(folder / "sub/brisel.json"), 0600u);
  EXPECT_EQ(mode_of(folder / "sub"), 0700u);
  EXPECT_EQ(mode_of(folder), 0700u);
}

TEST_F(StoreTest, UnreadableFileIsMovedAsideAndKept) {
  // Nested 100000 levels deep: valid JSON, but no reader may recurse that deep.
  const std::string too_deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // In order: cut short, valid JSON that is not an object, empty, a byte that is not UTF-8, and
  // nested too deep. Each is well readable as a file, and each must give an empty store that can
  // be used and saved.
  for (std::string_view bad : {std::string_view("{\"a\": 1"), std::string_view("[1, 2]"), std::string_view(""),
                               std::string_view("{\"a\": \"\xff\"}"), std::string_view(too_deep)}) {
    // A fresh folder for each case, so that with the same fixed time no name is taken and the
    // plain pattern without a number fits.
    TempDir other_dir;
    PageStore s(other_dir.path, [] { return std::time_t{1700000000}; });
    write_text(other_dir.path / "brisel.json", bad);
    Json loaded = load(s, "brisel.json");
    ASSERT_TRUE(loaded["movedAside"].is_string()) << bad;
    std::string moved = loaded["movedAside"];
    EXPECT_TRUE(std::regex_match(moved, std::regex(R"(brisel\.json\.unreadable-\d{8}-\d{6})"))) << moved;

    EXPECT_EQ(ok(s, "get", {{"rid", loaded["rid"]}, {"key", "a"}})["exists"], false);
    ok(s, "set", {{"rid", loaded["rid"]}, {"key", "a"}, {"value", 2}});
    ok(s, "save", {{"rid", loaded["rid"]}});
    // The bytes moved aside must survive the later save, which writes a new file under the
    // original name.
    EXPECT_EQ(read_text(other_dir.path / moved), bad);
    EXPECT_EQ(read_text(other_dir.path / "brisel.json"), R"({"a":2})");
  }
}

TEST_F(StoreTest, MovedAsideNameNeverReplacesAnEarlierOne) {
  write_text(folder / "brisel.json", "first");
  std::string first = load(store, "brisel.json")["movedAside"];
  write_text(folder / "brisel.json", "second");
  // The same fixed time makes the second name clash with the first. A new PageStore is needed
  // because the earlier one still holds the store for this path and would not read the file again.
  PageStore later(folder, [] { return std::time_t{1700000000}; });
  Json loaded = load(later, "brisel.json");
  EXPECT_EQ(loaded["movedAside"], first + "-2");
  EXPECT_EQ(read_text(folder / first), "first");
  EXPECT_EQ(read_text(folder / (first + "-2")), "second");
}

TEST_F(StoreTest, LoadFailsWhenTheFileCannotBeMovedAside) {
  // Checks that a refused load changed nothing: the file keeps its text, and the number of entries
  // shows that no partial copy was left.
  auto check_untouched = [&](std::string_view why, std::size_t entries) {
    Reply reply = store.command("load", {{"path", "brisel.json"}});
    ASSERT_TRUE(reply.is_error()) << why;
    EXPECT_TRUE(reply.error_text().starts_with("No se pudo apartar el almacén ilegible brisel.json")) << reply.error_text();
    EXPECT_EQ(read_text(folder / "brisel.json"), "not json") << why;
    EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {})), entries) << why;
  };
  write_text(folder / "brisel.json", "not json");
  if (::geteuid() != 0) {  // folder permissions do not bind the superuser
    // The file can still be read, so its content is found to be bad, but renaming it needs write
    // permission on the folder.
    fs::permissions(folder, fs::perms(0500));
    check_untouched("read-only folder", 1);
    fs::permissions(folder, fs::perms(0700));
  }
  // Every free name taken.
  std::string base = "brisel.json.unreadable-" + [] {
    // The same instant as the fixture's clock, written in local time as the store does, so the
    // names below are exactly those it will try.
    std::time_t when = 1700000000;
    std::tm local{};
    ::localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return std::string(text);
  }();
  write_text(folder / base, "taken");
  // The bare name and the suffixes -2 to -1000 make 1000 taken names; with brisel.json the folder
  // holds 1001 entries.
  for (int n = 2; n <= 1000; ++n) write_text(folder / (base + "-" + std::to_string(n)), "taken");
  check_untouched("no free name", 1001);
}

// An intact file that cannot be read now (no descriptor left, a folder in its
// place) fails the load: nothing is put aside and nothing is written.
TEST_F(StoreTest, FileThatCannotBeReadFailsTheLoadAndStaysAsItIs) {
  write_text(folder / "brisel.json", R"({"state":1})");
  fs::create_directory(folder / "folder.json");
  auto entries = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::ranges::sort(names);
    return names;
  };
  const auto before = entries();

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  // dup() returns the lowest free descriptor number. It is closed again and used as the soft
  // limit: if it is 3, only 0 to 2 are allowed, so the next open fails with EMFILE.
  int lowest_free = ::dup(0);
  ASSERT_GE(lowest_free, 0);
  ::close(lowest_free);
  rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(lowest_free);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
  // Straight to the files: the sanitizers' own checks need a descriptor too.
  Reply no_descriptor = store.files().load("brisel.json");
  // Restored before any check on the reply, since the rest of the test needs descriptors again.
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
  ASSERT_TRUE(no_descriptor.is_error());
  EXPECT_EQ(no_descriptor.error_text(), "No se pudo leer brisel.json: " + std::string(std::strerror(EMFILE)));

  Reply folder_in_place = store.command("load", {{"path", "folder.json"}});
  ASSERT_TRUE(folder_in_place.is_error());
  EXPECT_EQ(folder_in_place.error_text(), "No se pudo leer folder.json: " + std::string(std::strerror(EISDIR)));
  EXPECT_EQ(entries(), before);
  EXPECT_EQ(read_text(folder / "brisel.json"), R"({"state":1})");

  // A failed load is not remembered: once the file can be read, it loads.
  Json loaded = load(store, "brisel.json");
  EXPECT_EQ(ok(store, "get", {{"rid", loaded["rid"]}, {"key", "state"}})["value"], 1);
}

TEST_F(StoreTest, TemporariesLeftByAnInterruptedSaveAreRemovedAtLoad) {
  // Only a leading dot, this store's own file name and a suffix of exactly six characters mark a
  // leftover. The first two names fit. The others belong to another store, have a longer suffix or
  // lack the dot, so they must stay.
  for (std::string_view name : {".brisel.json.tmp-a1B2c3", ".brisel.json.tmp-zzzzzz", ".otro.json.tmp-a1B2c3",
                                ".brisel.json.tmp-largo-de-mas", "brisel.json.tmp-a1B2c3"})
    write_text(folder / name, "{\"a\":");
  load(store, "brisel.json");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
  std::ranges::sort(left);
  EXPECT_EQ(left, (std::vector<std::string>{".brisel.json.tmp-largo-de-mas", ".otro.json.tmp-a1B2c3",
                                            "brisel.json.tmp-a1B2c3"}));
}

TEST_F(StoreTest, PathsThatLeaveTheFolderAreRefused) {
  TempDir outside;
  fs::create_directory(folder / "real");
  fs::create_directory_symlink(outside.path, folder / "escape");
  // A link that stays inside the folder is allowed, as the last check shows; what counts is where
  // the path ends up.
  fs::create_directory_symlink(folder / "real", folder / "inner");
  fs::create_symlink(outside.path / "x.json", folder / "out.json");
  write_text(outside.path / "x.json", R"({"secret": 1})");

  // Covers climbing out with "..", an absolute path, paths that come down to the folder itself, a
  // linked folder, a linked file and an embedded zero byte. The error repeats the path as it was
  // given.
  for (const std::string& path : std::vector<std::string>{"../x.json", "/etc/passwd", "a/../../x", "", ".", "a/..", "escape/x.json",
                           "out.json", std::string("a\0b", 3)}) {
    Reply reply = store.command("load", {{"path", path}});
    ASSERT_TRUE(reply.is_error()) << path;
    EXPECT_EQ(reply.error_text(), "Ruta de almacenamiento no permitida: " + path);
  }
  EXPECT_FALSE(store.command("load", {{"path", "inner/x.json"}}).is_error());
}

TEST_F(StoreTest, SaveRechecksLinksMadeAfterLoad) {
  TempDir outside;
  Json rid = load(store, "later/brisel.json")["rid"];
  // Creating the link works because load did not make the "later" folder. The path was fine when
  // loaded, so save has to resolve it again or it would write outside.
  fs::create_directory_symlink(outside.path, folder / "later");
  Reply reply = store.command("save", {{"rid", rid}});
  ASSERT_TRUE(reply.is_error());
  EXPECT_EQ(reply.error_text(), "Ruta de almacenamiento no permitida: later/brisel.json");
  EXPECT_FALSE(fs::exists(outside.path / "brisel.json"));
}

TEST_F(StoreTest, BadCallsAreErrors) {
  Json rid = load(store, "brisel.json")["rid"];
  // Allowed to the page but not served, then not even allowed.
  for (std::string_view command : {"clear", "delete", "entries", "get_store", "has", "keys", "length", "reload",
                                   "reset", "values"}) {
    Reply reply = store.command(command, {{"rid", rid}});
    ASSERT_TRUE(reply.is_error()) << command;
    EXPECT_EQ(reply.error_text(), "Command plugin:store|" + std::string(command) + " not found");
  }
  EXPECT_EQ(store.command("nonsense", {{"rid", rid}}).error_text(), "plugin:store|nonsense not allowed");
  struct Case {
    std::string_view command;
    Json args;
  };
  // Unknown, negative and non-numeric rids, a missing key or value, a path that is not text, and
  // arguments that are not an object. Each must come back as an error reply and not as an
  // exception.
  const Case cases[] = {
      {"get", {{"rid", 999}, {"key", "k"}}},    {"get", {{"rid", -1}, {"key", "k"}}},
      {"get", {{"rid", "1"}, {"key", "k"}}},    {"get", {{"rid", rid}}},
      {"set", {{"rid", rid}, {"key", "k"}}},    {"save", {{"rid", 999}}},
      {"load", {{"path", 3}}},                  {"load", Json::array()},
  };
  for (const Case& c : cases) EXPECT_TRUE(store.command(c.command, c.args).is_error()) << c.command << c.args;
  EXPECT_NE(store.command("get", {{"rid", 999}, {"key", "k"}}).error_text().find("999"), std::string::npos);
}

}  // namespace
}  // namespace brisel
