/*
 * Checks that InFlight reports idle only once its counted jobs are done, using a promise to hold
 * one job inside its body.
 */
#include "platform/in_flight.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace brisel {
namespace {

using std::chrono::milliseconds;

TEST(InFlightTest, WaitsForCountedJobsAndGivesUpAtTheBound) {
  InFlight in_flight;
  EXPECT_TRUE(in_flight.wait_idle(milliseconds(0)));

  std::promise<void> release;
  // The shared future keeps the lambda copyable, which a plain std::future would not.
  auto job = in_flight.counted([gate = release.get_future().share()] {
    gate.wait();
    return Reply::value(1);
  });
  auto thrown = in_flight.counted([]() -> Reply { throw std::runtime_error("x"); });
  EXPECT_THROW(thrown(), std::runtime_error);  // a job that throws is done all the same

  Json answered;
  std::thread running([&] { answered = job().json(); });
  EXPECT_FALSE(in_flight.wait_idle(milliseconds(20)));  // still inside the job
  release.set_value();
  // The 10 seconds are only an upper bound; the wait returns when the released job ends.
  EXPECT_TRUE(in_flight.wait_idle(milliseconds(10'000)));
  running.join();
  EXPECT_EQ(answered, 1);
}

}  // namespace
}  // namespace brisel
