#pragma once
// The parts of a window that show something. A window that is larger than
// what its page draws (room for shadows, a margin around a card) is
// transparent elsewhere; where no compositing manager blends windows, X shows
// that transparency black over whatever lies beneath, so the window is shaped
// to these parts instead.
#include <span>
#include <vector>

namespace brisel {

// A rounded rectangle in logical pixels, relative to the window's top-left corner.
struct VisiblePart {
  double left = 0, top = 0, width = 0, height = 0, radius = 0;
};

// A rectangle in device pixels.
struct ShapeRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const ShapeRect&, const ShapeRect&) = default;
};

// The rectangles that together cover `parts` at the integer `scale`: each
// rounded corner is a stack of rows, the rows of one inset taken together.
std::vector<ShapeRect> shape_rects(std::span<const VisiblePart> parts, int scale);

}  // namespace brisel
