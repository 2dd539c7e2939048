/*
 * Runs jobs from one queue on worker threads, with the queue, the idle count and the thread list
 * all guarded by one mutex. A job that finds no idle worker adds a thread up to the bound, and the
 * destructor lets the queue drain before it joins.
 */
#include "platform/thread_pool.h"

#include <algorithm>

namespace brisel {

ThreadPool::ThreadPool(unsigned resident, unsigned most) : most_(std::max(resident, most)) {
  std::lock_guard lock(mutex_);
  for (unsigned i = 0; i < resident; ++i) threads_.emplace_back([this] { work(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void ThreadPool::submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // idle_ still counts a worker that was notified but has not woken, so it is compared with the
    // queue length: with one idle worker, a second queued job starts a thread.
    if (jobs_.size() > idle_ && threads_.size() < most_) threads_.emplace_back([this] { work(); });
  }
  ready_.notify_one();
}

unsigned ThreadPool::workers() const {
  std::lock_guard lock(mutex_);
  return static_cast<unsigned>(threads_.size());
}

void ThreadPool::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    --idle_;
    if (jobs_.empty()) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace brisel
