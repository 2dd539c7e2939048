#include "platform/thread_pool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace brisel {
namespace {

TEST(ThreadPool, BusyWorkersDoNotHoldBackTheNextJob) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  {
    ThreadPool pool(1, 3);
    // Two jobs that wait, as calls to a service that does not answer do.
    pool.submit([released] { released.wait(); });
    pool.submit([released] { released.wait(); });
    std::promise<void> done;
    pool.submit([&done] { done.set_value(); });
    EXPECT_EQ(done.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(pool.workers(), 3u);

    // At its bound the pool queues instead of growing.
    std::promise<void> queued;
    pool.submit([&queued] { queued.set_value(); });
    pool.submit([released] { released.wait(); });
    EXPECT_LE(pool.workers(), 3u);
    release.set_value();
    EXPECT_EQ(queued.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
  }
}

}  // namespace
}  // namespace brisel
