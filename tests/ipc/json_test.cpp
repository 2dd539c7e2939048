/*
 * Checks that JSON nested past a limit is refused, that parser errors stay short for very long
 * input, and that error replies are cut at a whole character.
 */
#include "ipc/json.h"

#include <gtest/gtest.h>

#include "ipc/call.h"

namespace brisel {
namespace {

// Builds valid JSON of exactly the given depth: nested(2) is "[[]]".
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(ParseJson, RefusesNestingDeeperThanTheLimit) {
  EXPECT_TRUE(parse_json(nested(kMaxJsonDepth)));
  EXPECT_TRUE(parse_json(R"({"a":")" + std::string(100000, '[') + R"("})"));  // brackets in a text do not count
  // The escaped quote does not end the text, so the brackets after it do not count either.
  EXPECT_TRUE(parse_json(R"(["\"[[[", {"b": [1]}])"));
  const std::string expected = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  EXPECT_EQ(parse_json(nested(kMaxJsonDepth + 1)).error(), expected);
  EXPECT_EQ(parse_json(R"({"a":)" + nested(100000) + "}").error(), expected);
}

TEST(ParseJson, ParserMessagesStayShort) {
  // The opening quote is never closed, so a million characters end in a parse error.
  auto failed = parse_json("\"" + std::string(1'000'000, 'x'));
  ASSERT_FALSE(failed);
  EXPECT_LE(failed.error().size(), kMaxJsonErrorBytes + 3);
  EXPECT_FALSE(parse_json(""));
}

TEST(Reply, ErrorTextsAreCutBeforeTheyCrossToThePage) {
  EXPECT_EQ(Reply::error("corto").error_text(), "corto");
  // The "ñ" starts one byte before the limit and ends one byte past it, so it is dropped whole.
  std::string text = Reply::error(std::string(kMaxErrorBytes - 1, 'x') + "ñ" + std::string(500, 'y')).error_text();
  EXPECT_EQ(text, std::string(kMaxErrorBytes - 1, 'x') + "…");  // never half a character
}

}  // namespace
}  // namespace brisel
