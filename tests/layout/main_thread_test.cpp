/*
 * Exercises MainThread::run from the thread that builds it and from worker threads. A worker waits
 * inside run while the test thread turns the default GLib main context, so the test polls an
 * atomic flag and joins once the loop has had its chance to serve the call. The second test
 * withholds those turns and looks at what becomes of the queued work.
 */
#include "platform/linux/main_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace brisel {
namespace {

// Turns the default main loop until `done` holds or about two seconds pass.
template <class Done>
void turn_main_loop(Done done) {
  for (int i = 0; i < 2000 && !done(); ++i) {
    // FALSE keeps an iteration from blocking, so an empty queue leads back to `done` and the
    // bounded count.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(MainThreadTest, RunsAtOnceOnTheMainThreadAndCarriesOtherThreadsOver) {
  MainThread main;
  const auto here = std::this_thread::get_id();
  auto direct = main.run<std::thread::id>([] { return Result<std::thread::id>(std::this_thread::get_id()); });
  ASSERT_TRUE(direct);
  EXPECT_EQ(*direct, here);

  std::optional<Result<std::thread::id>> carried;
  std::atomic<bool> finished = false;
  std::thread worker([&] {
    carried = main.run<std::thread::id>([] { return Result<std::thread::id>(std::this_thread::get_id()); });
    finished = true;
  });
  turn_main_loop([&] { return finished.load(); });
  worker.join();
  ASSERT_TRUE(carried && *carried);
  EXPECT_EQ(**carried, here);

  // A failure comes back as it is.
  Result<void> failed;
  finished = false;
  std::thread failing([&] {
    failed = main.run<void>([]() -> Result<void> { return std::unexpected("sin ventana"); });
    finished = true;
  });
  turn_main_loop([&] { return finished.load(); });
  failing.join();
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "sin ventana");
}

TEST(MainThreadTest, ABusyMainLoopFailsTheCallAndTheWorkIsDropped) {
  MainThread main;
  std::atomic<int> ran = 0;
  Result<void> answer;
  std::thread worker([&] {
    answer = main.run<void>([&]() -> Result<void> {
      ++ran;
      return {};
    });
  });
  // run has to give up by itself here, or this join would never return.
  worker.join();  // the main loop never turned meanwhile
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error(), "la ventana no respondió a tiempo");
  // Turns the loop late, so work still queued would show up in `ran`.
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace brisel
