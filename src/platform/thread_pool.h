#pragma once
// Worker threads for the blocking work of asynchronous commands. A few stay
// from the start; when every worker is busy a new one joins, up to a bound, so
// slow network calls cannot hold back the short commands queued behind them.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace brisel {

class ThreadPool {
 public:
  // `resident` workers start at once; the pool grows to `most` (at least `resident`).
  ThreadPool(unsigned resident, unsigned most);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  void submit(std::function<void()> job);

  // Workers started so far; for tests.
  unsigned workers() const;

 private:
  void work();

  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  unsigned most_;
  unsigned idle_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace brisel
