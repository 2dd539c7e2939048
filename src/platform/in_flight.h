#pragma once
// Counts the blocking jobs under way, so that the program can wait a bounded
// moment for them before it ends.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

#include "ipc/call.h"

namespace brisel {

class InFlight {
 public:
  // `work`, counted from now until it returns.
  std::function<Reply()> counted(std::function<Reply()> work) {
    {
      std::lock_guard lock(mutex_);
      ++running_;
    }
    return [this, work = std::move(work)] {
      struct Done {
        InFlight& self;
        ~Done() { self.finished(); }
      } done{*this};
      return work();
    };
  }

  // True when every counted job returned within `bound`.
  bool wait_idle(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, bound, [this] { return running_ == 0; });
  }

 private:
  void finished() {
    std::lock_guard lock(mutex_);
    if (--running_ == 0) idle_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable idle_;
  std::size_t running_ = 0;
};

}  // namespace brisel
