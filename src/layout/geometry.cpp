/*
 * Computes window rectangles in 64-bit physical pixels and the hit tests for the pointer. Most
 * placements scale the request with `px`, position it against the work area or the whole monitor,
 * and narrow the result in `rect`. Popups and toasts also carry a transparent margin `pad` inside
 * their size, so their formulas align the visible edge and `clamp_spilling` lets only the margin
 * leave the work area.
 */
#include "layout/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "layout/units.h"

namespace brisel {

namespace {

// Sums and differences of 32-bit values stay exact in 64 bits; only the
// final rectangle is clamped back.
using I = std::int64_t;

struct Frame {
  I x, y, w, h;
};

Frame work_area(const Monitor& m) { return {m.work.x, m.work.y, m.work.width, m.work.height}; }
Frame full_frame(const Monitor& m) { return {m.x, m.y, m.width, m.height}; }

I px(double logical, const Monitor& m) { return to_physical(logical, m.scale); }

PlacedRect rect(I x, I y, I w, I h) { return {clamp_to_i32(x), clamp_to_i32(y), clamp_to_i32(w), clamp_to_i32(h)}; }

// Keeps a window of `size` within the span, letting its transparent margin
// `pad` spill over either end.
I clamp_spilling(I v, I start, I length, I size, I pad) {
  I low = start - pad;
  // `std::clamp` needs low <= high, so a window too large for the span is held at its start. With
  // start 0, length 1000, size 300 and pad 20, `v` may run from -20 to 720.
  I high = std::max(low, start + length - size + pad);
  return std::clamp(v, low, high);
}

}  // namespace

PlacedRect top_sheet_rect(const Monitor& monitor, double width, std::optional<double> height) {
  Frame wa = work_area(monitor);
  I m = px(8, monitor);
  // A desktop bar at the top may already keep the work area below the band.
  I top = std::max<I>(wa.y + m, I{monitor.y} + px(kIslandBand, monitor));
  // The floors of 200 are physical pixels and win over the available space, so on a tiny work area
  // the sheet can extend past it.
  I w = std::max<I>(200, std::min(px(width, monitor), wa.w - 2 * m));
  I h = std::max<I>(200, std::min(px(height.value_or(560), monitor), wa.y + wa.h - m - top));
  return rect(wa.x + (wa.w - w) / 2, top, w, h);
}

PlacedRect side_panel_rect(const Monitor& monitor, const PanelLayout& layout) {
  Frame wa = work_area(monitor);
  // A docked panel or a strip sits flush with the edges; otherwise a margin is kept on both sides,
  // hence 2 * m below.
  I m = layout.mode == "docked" || layout.strip ? 0 : px(12, monitor);
  double logical_width = layout.strip ? 6 : layout.width;
  I w = std::max<I>(6, std::min(px(logical_width, monitor), wa.w - 2 * m));
  I h = std::max<I>(200, wa.h - 2 * m);
  I x = layout.side == "right" ? wa.x + wa.w - m - w : wa.x + m;
  return rect(x, wa.y + m, w, h);
}

PlacedRect centered_rect(const Monitor& monitor, double width, double height) {
  Frame wa = work_area(monitor);
  // The gap is shared by both sides: at scale 1 a window as wide as allowed keeps 16 pixels left
  // and right.
  I gap = truncate_to_i32(32 * monitor.scale);
  I w = std::min(px(width, monitor), wa.w - gap);
  I h = std::min(px(height, monitor), wa.h - gap);
  return rect(wa.x + (wa.w - w) / 2, wa.y + (wa.h - h) / 2, w, h);
}

bool is_anchored_menu(const PopupReq& req) { return req.kind == "menu" && req.anchor.has_value(); }

PlacedRect popup_rect(const Monitor& monitor, const PopupReq& req, Point main_content) {
  Frame wa = work_area(monitor);
  I w = px(req.width, monitor), h = px(req.height, monitor), pad = px(req.pad, monitor);
  I x = 0, y = 0;
  if (is_anchored_menu(req)) {
    const HitRect& a = *req.anchor;
    I ax = main_content.x + px(a[0], monitor), ay = main_content.y + px(a[1], monitor);
    I aw = px(a[2], monitor), ah = px(a[3], monitor), gap = px(12, monitor);
    // Adding `pad` back puts the visible edge exactly `gap` from the control. On the left side,
    // with ax 100, aw 40, gap 12 and pad 10, x is 142 and the visible menu starts at 152.
    x = req.side == "right" ? ax + pad - gap - w : ax + aw + gap - pad;
    bool upper_half = ay + ah / 2 < wa.y + wa.h / 2;
    // In the upper half the visible top lines up with the control's top and the menu grows down;
    // otherwise the visible bottoms line up and it grows up.
    y = upper_half ? ay - pad : ay + ah + pad - h;
  } else {
    x = wa.x + (wa.w - w) / 2;
    if (req.kind == "update" || req.kind == "notice")
      y = wa.y + (wa.h - h) / 2;
    else
      y = wa.y + truncate_to_i32(0.14 * static_cast<double>(wa.h)) - pad;
  }
  return rect(clamp_spilling(x, wa.x, wa.w, w, pad), clamp_spilling(y, wa.y, wa.h, h, pad), w, h);
}

PlacedRect toasts_rect(const Monitor& monitor, const ToastsReq& req, Point panel, Size panel_size) {
  Frame wa = work_area(monitor);
  I w = px(req.width, monitor), h = px(req.height, monitor), pad = px(req.pad, monitor);
  I gap = px(10, monitor);
  I x = req.side == "right" ? panel.x + pad - gap - w : I{panel.x} + panel_size.width + gap - pad;
  // The visible bottom ends 12 logical pixels above the panel's bottom edge. Widening to `I` first
  // keeps the sum from overflowing 32 bits.
  I y = I{panel.y} + panel_size.height + pad - px(12, monitor) - h;
  return rect(clamp_spilling(x, wa.x, wa.w, w, pad), clamp_spilling(y, wa.y, wa.h, h, pad), w, h);
}

// Uses the whole monitor, so desktop bars do not shift it.
PlacedRect quick_rect(const Monitor& monitor) {
  Frame mon = full_frame(monitor);
  I w = px(580, monitor), h = px(132, monitor);
  return rect(mon.x + (mon.w - w) / 2, mon.y + truncate_to_i32(0.18 * static_cast<double>(mon.h)), w, h);
}

PlacedRect island_rect(const Monitor& monitor, double width, double height) {
  Frame mon = full_frame(monitor);
  I w = px(width, monitor), h = px(height, monitor);
  // Flush with the monitor's top edge, even where a bar reserves that space.
  return rect(mon.x + (mon.w - w) / 2, mon.y, w, h);
}

EdgeZone edge_zone_of(const Monitor& monitor) {
  // Halving as a double keeps the centre of an odd width. A 1920-wide monitor at x 0, y 0 and
  // scale 1.5 gives 660 to 1260 across and 0 to 6 down.
  double centre = monitor.x + monitor.width / 2.0;
  double s = monitor.scale;
  return {centre - 200 * s, static_cast<double>(monitor.y), centre + 200 * s, monitor.y + 4 * s};
}

bool hits_island(std::span<const HitRect> rects, double x, double y) {
  constexpr double tolerance = 2;
  return std::ranges::any_of(rects, [&](const HitRect& r) {
    // A rectangle is x, y, width, height, and both ends count: x 10 with width 20 accepts 8 to 32.
    return r[0] - tolerance <= x && x <= r[0] + r[2] + tolerance && r[1] - tolerance <= y &&
           y <= r[1] + r[3] + tolerance;
  });
}

bool near_edge(const std::optional<EdgeZone>& zone, double x, double y) {
  if (!zone) return false;
  auto [left, top, right, bottom] = *zone;
  return left <= x && x <= right && top - 1 <= y && y <= bottom;
}

}  // namespace brisel
