#include "platform/visible_parts.h"

#include <algorithm>
#include <cmath>

namespace brisel {

namespace {

// How far row `row` (of `height` rows) is inset on each side by corners of radius `r`.
int inset_at(int row, int height, double r) {
  double from_edge = std::min(row, height - 1 - row) + 0.5;  // the row's middle
  if (from_edge >= r) return 0;
  double dy = r - from_edge;
  return static_cast<int>(std::lround(r - std::sqrt(r * r - dy * dy)));
}

// A coordinate in device pixels, within what an X rectangle holds.
int device(double logical, int scale) { return static_cast<int>(std::lround(std::clamp(logical * scale, -32768.0, 32767.0))); }

}  // namespace

std::vector<ShapeRect> shape_rects(std::span<const VisiblePart> parts, int scale) {
  std::vector<ShapeRect> rects;
  for (const VisiblePart& p : parts) {
    const int x0 = device(p.left, scale), y0 = device(p.top, scale);
    const int w = device(p.left + p.width, scale) - x0, h = device(p.top + p.height, scale) - y0;
    if (w <= 0 || h <= 0) continue;
    const double r = std::clamp(p.radius * scale, 0.0, std::min(w, h) / 2.0);
    for (int row = 0; row < h;) {
      const int inset = inset_at(row, h, r);
      int end = row + 1;
      while (end < h && inset_at(end, h, r) == inset) ++end;
      if (w > 2 * inset) rects.push_back({x0 + inset, y0 + row, w - 2 * inset, end - row});
      row = end;
    }
  }
  return rects;
}

}  // namespace brisel
