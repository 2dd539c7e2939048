#include "updater/trial.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "updater/install.h"

namespace brisel::updater {

namespace fs = std::filesystem;

namespace {

struct FileId {
  dev_t device;
  ino_t inode;
  bool operator==(const FileId&) const = default;
};

std::optional<FileId> id_of(const fs::path& path) {
  struct stat info{};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileId{info.st_dev, info.st_ino};
}

std::optional<FileId> id_of(int fd) {
  struct stat info{};
  if (fd < 0 || ::fstat(fd, &info) != 0) return std::nullopt;
  return FileId{info.st_dev, info.st_ino};
}

int lock(int fd, int how) {
  int done;
  do done = ::flock(fd, how);
  while (done != 0 && errno == EINTR);
  return done;
}

// The lock this program inherited from the copy that started it, when it is
// one on `tree`'s marker; the variable goes either way, so no program this one
// starts reads it.
TrialWatch inherited_watch(const fs::path& tree) {
  const char* text = std::getenv(kTrialLockVariable);
  if (!text) return {};
  const std::string value = text;
  ::unsetenv(kTrialLockVariable);
  int fd = -1;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), fd);
  if (error != std::errc() || end != value.data() + value.size()) return {};
  auto held = id_of(fd);
  if (!held || held != id_of(tree / kTrialMarker)) return {};
  return TrialWatch(fd);
}

}  // namespace

TrialWatch& TrialWatch::operator=(TrialWatch&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void TrialWatch::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

Result<TrialWatch> begin_trial(const fs::path& fresh) {
  TrialWatch watch(::open((fresh / kTrialMarker).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!watch.held() || lock(watch.fd(), LOCK_SH) != 0)
    return std::unexpected(std::string("No se pudo preparar la actualización: ") + std::strerror(errno));
  sync_folder(fresh);
  return watch;
}

bool on_trial(const fs::path& tree) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(tree / kTrialMarker, ec));
}

bool on_trial(const fs::path& tree, const TrialWatch& watch) {
  auto held = id_of(watch.fd());
  return held && held == id_of(tree / kTrialMarker);
}

void end_trial(const fs::path& tree) {
  if (::unlink((tree / kTrialMarker).c_str()) == 0) sync_folder(tree);
}

bool runs_from(const fs::path& tree, const fs::path& executable, const fs::path& running) {
  auto mine = id_of(running);
  auto installed = id_of(tree / executable.filename());
  // In doubt this process is taken for the tree's: a start never loops on a guess.
  return !mine || !installed || mine == installed;
}

StartStep start_step(const StartFacts& facts) {
  if (facts.on_trial && !facts.watched) {
    if (facts.previous_kept) return StartStep::RollBack;
    return facts.runs_tree ? StartStep::Forget : StartStep::Restart;
  }
  if (!facts.runs_tree) return StartStep::Restart;
  return facts.on_trial ? StartStep::Watch : StartStep::Run;
}

StartSettled settle_at_start(const fs::path& tree, const fs::path& executable, const fs::path& running) {
  // Let go once this start holds a lock of its own (or needs none).
  TrialWatch inherited = inherited_watch(tree);
  StartSettled settled;
  if (!on_trial(tree) && runs_from(tree, executable, running)) return settled;

  // One start decides at a time: a second one waits while the first puts the
  // previous tree back, then finds the tree it left.
  const int folder = ::open(tree.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0 || lock(folder, LOCK_EX) != 0) {
    if (folder >= 0) ::close(folder);
    return settled;
  }
  TrialWatch marker(::open((tree / kTrialMarker).c_str(), O_RDONLY | O_CLOEXEC));
  StartFacts facts;
  facts.on_trial = marker.held();
  // Any failure to take the lock alone counts as someone watching: nothing is undone on a doubt.
  facts.watched = facts.on_trial && lock(marker.fd(), LOCK_EX | LOCK_NB) != 0;
  std::error_code ec;
  facts.previous_kept = fs::exists(fs::symlink_status(previous_tree(tree), ec));
  facts.runs_tree = runs_from(tree, executable, running);

  const fs::path program = tree / kProgramName;
  switch (start_step(facts)) {
    case StartStep::Run:
      break;
    case StartStep::Watch:
      if (lock(marker.fd(), LOCK_SH) == 0) settled.watch = std::move(marker);
      break;
    case StartStep::RollBack:
      if (auto back = roll_back(tree); back) {
        log_line("la versión nueva no llegó a arrancar: vuelve la anterior");
        settled.restart = program;
      } else {
        log_line(back.error());
      }
      break;
    case StartStep::Forget:
      end_trial(tree);
      break;
    case StartStep::Restart:
      settled.restart = program;
      break;
  }
  ::close(folder);
  return settled;
}

}  // namespace brisel::updater
