#pragma once
// A count of changes that a watcher thread can sleep on until the next one.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace brisel {

class Wakeup {
 public:
  // Notes a change and wakes the waiting watcher.
  void touch() {
    {
      std::lock_guard lock(mutex_);
      ++count_;
    }
    changed_.notify_all();
  }

  unsigned count() {
    std::lock_guard lock(mutex_);
    return count_;
  }

  // Sleeps until the count differs from `seen`, or at most `patience`.
  void wait(unsigned seen, std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, patience, [&] { return count_ != seen; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  unsigned count_ = 0;
};

}  // namespace brisel
