/*
 * Captures standard error to check the prefix and the line break, which an empty text gets too.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

namespace brisel {
namespace {

TEST(Log, OneLineWithThePrefix) {
  ::testing::internal::CaptureStderr();
  log_line("no se pudo abrir /tmp/x");
  log_line("");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[brisel] no se pudo abrir /tmp/x\n[brisel] \n");
}

}  // namespace
}  // namespace brisel
