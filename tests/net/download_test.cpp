/*
 * Checks how the text of a Content-Length header becomes a number, with 0 for whatever cannot be
 * read as one.
 */
#include "net/download.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <utility>

namespace brisel::net {
namespace {

TEST(Download, ContentLengthIsDigitsWithAnOptionalPlus) {
  const std::pair<std::string_view, std::uint64_t> cases[] = {
      {"1024", 1024},  {"+1024", 1024}, {"+", 0},  {"-", 0},  {"-5", 0},
      {"12a", 0},      {"", 0},         {" 1", 0}, {"18446744073709551615", UINT64_MAX},
      {"18446744073709551616", 0},
  };
  // 18446744073709551615 is 2^64 - 1, the largest value that fits; one more gives 0, not the
  // maximum.
  for (auto [text, value] : cases) EXPECT_EQ(parse_content_length(text), value) << text;
}

}  // namespace
}  // namespace brisel::net
