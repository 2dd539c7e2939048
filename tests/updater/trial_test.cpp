// An update on trial, on disk: what a start does with what earlier starts
// left, and the lock a new program inherits from the copy that started it.
#include "updater/trial.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/temp_dir.h"
#include "updater/package_fixture.h"
#include "updater/install.h"

namespace brisel::updater {
namespace {

namespace fs = std::filesystem;
using brisel::testing::read_text;
using brisel::testing::write_text;

struct TrialTest : ::testing::Test {
  brisel::testing::TempDir tmp;
  fs::path lib = tmp.path / "lib";
  fs::path tree = lib / "brisel";
  fs::path previous = lib / ".brisel.previous";
  // Stands for this process's program: a link to the file it runs, wherever that file moves.
  fs::path running = tmp.path / "running";

  void make_tree(const fs::path& dir, const std::string& version) {
    fs::create_directories(dir);
    write_text(dir / "brisel", "#!/bin/sh\n");
    write_text(dir / "version", version);
    write_text(dir / std::string(kInstallMarker), "");
  }
  std::string version(const fs::path& dir) { return read_text(dir / "version"); }
  // A lock on the tree's marker, as a copy watching the trial holds it.
  TrialWatch watch_marker() {
    TrialWatch watch(::open((tree / kTrialMarker).c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_EQ(::flock(watch.fd(), LOCK_SH), 0);
    return watch;
  }
};

TEST_F(TrialTest, AStartSettlesWhatEarlierStartsLeft) {
  enum class Runs { TreeProgram, Other };
  struct Case {
    const char* what;
    bool trial, watched, previous_kept;
    Runs runs;
    // Afterwards:
    bool restart;
    std::string tree_version;
    bool previous_after, trial_after, watch_held;
  };
  const Case cases[] = {
      {"no trial: nothing to do", false, false, false, Runs::TreeProgram, false, "new", false, false, false},
      {"left behind (its watcher killed, the new program gone): the previous tree comes back", true, false, true,
       Runs::TreeProgram, true, "old", false, false, false},
      {"watched by the copy that started it: this start tries it too", true, true, true, Runs::TreeProgram, false,
       "new", true, true, true},
      {"left behind with no way back: the new tree is all there is and stays", true, false, false, Runs::TreeProgram,
       false, "new", false, false, false},
      {"an install cut off before its swap: the working tree runs", false, false, true, Runs::TreeProgram, false,
       "new", true, false, false},
      {"the tree changed under this start: its program runs instead", false, false, false, Runs::Other, true, "new",
       false, false, false},
      {"watched, but this start's program has been moved away", true, true, true, Runs::Other, true, "new", true,
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(lib);
    fs::remove(running);
    make_tree(tree, "new");
    if (c.trial) write_text(tree / kTrialMarker, "");
    if (c.previous_kept) make_tree(previous, "old");
    if (c.runs == Runs::TreeProgram) fs::create_hard_link(tree / "brisel", running);
    else write_text(running, "another program");
    TrialWatch watcher = c.watched ? watch_marker() : TrialWatch();

    StartSettled settled = settle_at_start(tree, tree / "brisel", running);

    EXPECT_EQ(settled.restart, c.restart ? std::optional(tree / "brisel") : std::nullopt);
    EXPECT_EQ(version(tree), c.tree_version);
    EXPECT_EQ(fs::exists(previous), c.previous_after);
    EXPECT_EQ(on_trial(tree), c.trial_after);
    EXPECT_EQ(settled.watch.held(), c.watch_held);
    EXPECT_EQ(fs::exists(lib / "brisel" / std::string(kInstallMarker)), true);
  }
}

// The copy that installed an update hands its lock down to the new program:
// killed meanwhile, it leaves the trial watched for as long as the new program
// runs, and only a start after both put the previous tree back.
TEST_F(TrialTest, TheNewProgramKeepsTheTrialWatchedAfterTheCopyThatStartedItIsGone) {
  make_tree(tree, "old");
  const std::string package_program =
      "#!/bin/sh\n"
      "printf '%s %s' \"$BRISEL_TRIAL_LOCK_FD\" \"$(readlink /proc/$$/fd/3)\" > \"$1.part\" && mv \"$1.part\" \"$1\"\n"
      "while [ ! -e \"$2\" ]; do sleep 0.05; done\n";
  const std::string package = brisel::testing::tar_gz({brisel::testing::file_entry("brisel", package_program, 0755)});

  auto installed = install_package(tree, package);
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_TRUE(on_trial(tree, installed->watch));
  EXPECT_EQ(version(previous), "old");

  const fs::path mark = tmp.path / "mark", stop = tmp.path / "stop";
  auto pid = relaunch(installed->program, {mark.string(), stop.string()}, &installed->watch);
  ASSERT_TRUE(pid) << pid.error();
  for (int i = 0; i < 200 && !fs::exists(mark); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(read_text(mark), "3 " + (tree / kTrialMarker).string());

  installed->watch.release();  // the copy that installed it is gone
  fs::create_hard_link(tree / "brisel", running);
  StartSettled meanwhile = settle_at_start(tree, tree / "brisel", running);
  EXPECT_FALSE(meanwhile.restart);
  EXPECT_TRUE(meanwhile.watch.held());
  EXPECT_TRUE(fs::exists(previous));
  meanwhile.watch.release();

  write_text(stop, "");
  int status = 0;
  ASSERT_EQ(::waitpid(*pid, &status, 0), *pid);
  StartSettled after = settle_at_start(tree, tree / "brisel", running);
  EXPECT_EQ(after.restart, tree / "brisel");
  EXPECT_EQ(version(tree), "old");
  EXPECT_FALSE(fs::exists(previous));
  EXPECT_FALSE(on_trial(tree));
}

// The lock a new program inherits is named in its environment; the start takes
// a lock of its own, lets the inherited one go and clears the name. A name that
// points at anything but the trial's marker is left alone.
TEST_F(TrialTest, AnInheritedLockIsTakenOverOnlyWhenItIsTheTrials) {
  make_tree(tree, "new");
  make_tree(previous, "old");
  write_text(tree / kTrialMarker, "");
  fs::create_hard_link(tree / "brisel", running);

  const int unrelated = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
  {
    brisel::testing::ScopedEnv name(kTrialLockVariable, std::to_string(unrelated));
    StartSettled settled = settle_at_start(tree, tree / "brisel", running);
    EXPECT_EQ(::fcntl(unrelated, F_GETFD), FD_CLOEXEC) << "not the trial's lock: left open";
    EXPECT_EQ(settled.restart, tree / "brisel") << "nobody watched: the previous tree is back";
  }
  ::close(unrelated);

  fs::remove_all(lib);
  make_tree(tree, "new");
  make_tree(previous, "old");
  write_text(tree / kTrialMarker, "");
  fs::remove(running);
  fs::create_hard_link(tree / "brisel", running);
  // As the new program inherits it: a lock on the marker, under a number it is told.
  const int handed_down = ::open((tree / kTrialMarker).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(handed_down, LOCK_SH), 0);
  brisel::testing::ScopedEnv name(kTrialLockVariable, std::to_string(handed_down));
  StartSettled settled = settle_at_start(tree, tree / "brisel", running);
  EXPECT_FALSE(settled.restart) << "watched through the inherited lock";
  EXPECT_TRUE(settled.watch.held());
  EXPECT_EQ(std::getenv(kTrialLockVariable), nullptr);
  const bool let_go = ::fcntl(handed_down, F_GETFD) == -1;
  EXPECT_TRUE(let_go) << "the inherited lock is let go";
  if (!let_go) ::close(handed_down);
}

}  // namespace
}  // namespace brisel::updater
