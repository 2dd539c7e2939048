/*
 * Checks how shape_rects turns page parts, given as position, size and corner radius, into pixel
 * rectangles. One table holds the parts, the scale and the expected rectangles, and a single loop
 * compares each row.
 */
#include "platform/visible_parts.h"

#include <gtest/gtest.h>

#include <vector>

namespace brisel {
namespace {

struct Case {
  const char* what;
  std::vector<VisiblePart> parts;
  int scale;
  std::vector<ShapeRect> rects;
};

// In the radius 4 case, row 0 is inset by 2 on both sides, so 20 becomes 16, row 1 by 1, and rows
// 2 to 7 keep the full width as one rectangle.
TEST(VisibleParts, RoundedPartsBecomeStacksOfRows) {
  const Case cases[] = {
      {"square corners", {{10, 20, 30, 40, 0}}, 1, {{10, 20, 30, 40}}},
      {"square corners at scale 2", {{10, 20, 30, 40, 0}}, 2, {{20, 40, 60, 80}}},
      {"fractions round to whole pixels", {{0.4, 0.6, 9.7, 5.2, 0}}, 1, {{0, 1, 10, 5}}},
      {"corners of radius 4",
       {{0, 0, 20, 10, 4}},
       1,
       {{2, 0, 16, 1}, {1, 1, 18, 1}, {0, 2, 20, 6}, {1, 8, 18, 1}, {2, 9, 16, 1}}},
      {"a radius larger than the part is its half height",
       {{0, 0, 40, 4, 999}},
       1,
       {{1, 0, 38, 1}, {0, 1, 40, 2}, {1, 3, 38, 1}}},
      {"a part beyond what X holds is cut to it", {{-1e9, 0, 2e9, 1e9, 0}}, 1, {{-32768, 0, 65535, 32767}}},
      {"two parts, an empty one left out", {{0, 0, 5, 5, 0}, {9, 9, 0, 3, 0}, {20, 0, 5, 5, 0}}, 1,
       {{0, 0, 5, 5}, {20, 0, 5, 5}}},
  };
  for (const Case& c : cases) EXPECT_EQ(shape_rects(c.parts, c.scale), c.rects) << c.what;
}

}  // namespace
}  // namespace brisel
