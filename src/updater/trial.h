#pragma once
// An update on trial. The new tree carries a marker from the moment it is
// swapped in until its program has shown its page; while the marker is there,
// the previous tree beside it is the only copy known to work.
//
// Whoever watches the trial holds a shared lock on the marker: the copy that
// installed it (until the new program has started or been given up), the new
// program it starts (which inherits that lock) and any other start of the new
// program. A start that finds the marker with nobody holding it knows the trial
// was left behind (its watcher was killed, say, and the new program never
// started) and puts the previous tree back before running.
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "ipc/result.h"

namespace brisel::updater {

inline constexpr std::string_view kTrialMarker = ".brisel-trial";
// Names the descriptor of the trial's lock a new program inherits from the copy that started it.
inline constexpr const char* kTrialLockVariable = "BRISEL_TRIAL_LOCK_FD";

// A lock held on a trial's marker; let go when released or destroyed.
class TrialWatch {
 public:
  TrialWatch() = default;
  explicit TrialWatch(int fd) : fd_(fd) {}
  TrialWatch(TrialWatch&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  TrialWatch& operator=(TrialWatch&& other) noexcept;
  TrialWatch(const TrialWatch&) = delete;
  TrialWatch& operator=(const TrialWatch&) = delete;
  ~TrialWatch() { release(); }

  bool held() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  void release();

 private:
  int fd_ = -1;
};

// Puts the marker into `fresh`, a new tree not yet in place, and watches it.
Result<TrialWatch> begin_trial(const std::filesystem::path& fresh);
// `tree` holds a new version that has not shown its page yet.
bool on_trial(const std::filesystem::path& tree);
// `tree` still holds the trial `watch` watches: its new program has not
// confirmed it, and nobody has taken it back.
bool on_trial(const std::filesystem::path& tree, const TrialWatch& watch);
// The new program has shown its page: the marker goes.
void end_trial(const std::filesystem::path& tree);
// The file of the program this process runs, whatever its name is now.
inline constexpr const char* kThisProgram = "/proc/self/exe";
// `running` (this process's program) is the program of `tree`, the file named
// as `executable` in it, not one an install or a roll-back has since moved away.
bool runs_from(const std::filesystem::path& tree, const std::filesystem::path& executable,
               const std::filesystem::path& running = kThisProgram);

// What a start finds, and what it does about it.
struct StartFacts {
  bool on_trial = false;       // the tree holds an unconfirmed new version
  bool watched = false;        // another process holds the trial's lock
  bool previous_kept = false;  // the tree it replaced is beside it
  bool runs_tree = true;       // this process runs the tree's program
};
enum class StartStep {
  Run,       // nothing to do
  Watch,     // run, holding the trial's lock until the page has shown
  RollBack,  // put the previous tree back, then start its program
  Forget,    // the previous tree is gone: the new one is all there is, and stays
  Restart,   // the tree changed under this start: start the program it holds now
};
StartStep start_step(const StartFacts& facts);

struct StartSettled {
  std::optional<std::filesystem::path> restart;  // the tree's program, to run in place of this one
  TrialWatch watch;                               // held while this start tries the new version
};
// Run first thing at start by the program of an updatable `tree`: settles an
// update left on trial. Two starts at once decide one after the other.
StartSettled settle_at_start(const std::filesystem::path& tree, const std::filesystem::path& executable,
                             const std::filesystem::path& running = kThisProgram);

}  // namespace brisel::updater
