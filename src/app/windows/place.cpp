/*
 * Puts windows at a rectangle and, for a short while, puts them back if they have moved.
 * place_window records the rectangle under the window's label, applies it and starts a chain of
 * delayed looks. Each look compares the record with its own rectangle, so a newer placement
 * elsewhere ends the older chain.
 */
#include "app/windows/place.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <optional>

namespace brisel {

namespace {

using std::chrono::milliseconds;

// The pauses between the looks of the re-check.
constexpr std::array<milliseconds, 4> kRecheckPauses{milliseconds(60), milliseconds(180), milliseconds(450),
                                                     milliseconds(1000)};

std::optional<PlacedRect> recorded(App& app, const std::string& label) {
  auto it = app.placements.by_label.find(label);
  if (it == app.placements.by_label.end()) return std::nullopt;
  return it->second;
}

// One look of the re-check; false when the re-check should end.
bool recheck(App& app, const std::string& label, const PlacedRect& rect) {
  if (recorded(app, label) != rect) return false;
  Screens& screens = app.host.screens();
  auto visible = screens.is_visible(label);
  // A hidden window ends the re-check for good; the next place_window starts another.
  if (!visible || !*visible) return false;
  auto position = screens.outer_position(label);
  auto size = screens.outer_size(label);
  if (!position || !size) return false;
  bool in_place = *position == Point{rect.x, rect.y} && std::int64_t{size->width} == rect.width &&
                  std::int64_t{size->height} == rect.height;
  // A failed correction does not end the chain, so a later look may try again.
  if (!in_place) (void)apply_window_rect(screens, label, rect);
  return true;
}

// Takes look number `look` after its pause, and schedules the next while the re-check goes on.
void recheck_after(App& app, const std::string& label, const PlacedRect& rect, std::size_t look) {
  if (look >= kRecheckPauses.size()) return;
  // The looks come about 60, 240, 690 and 1690 ms after the placement. The label and rect are
  // copied, as the caller's may be gone by then; app must outlive the timer.
  app.host.after(kRecheckPauses[look], [&app, label, rect, look] {
    if (recheck(app, label, rect)) recheck_after(app, label, rect, look + 1);
  });
}

}  // namespace

// Falls back from the index to the primary monitor, then to the first one. A failed query of the
// primary is an error, while having no primary is not.
Result<Monitor> monitor_by_index(App& app, std::string_view window, std::size_t index) {
  Screens& screens = app.host.screens();
  auto monitors = screens.monitors(window);
  if (!monitors) return std::unexpected(monitors.error());
  if (index < monitors->size()) return (*monitors)[index];
  auto primary = screens.primary_monitor(window);
  if (!primary) return std::unexpected(primary.error());
  if (*primary) return **primary;
  if (monitors->empty()) return std::unexpected(std::string("No se encontró ningún monitor"));
  return monitors->front();
}

PlacedRect within_screens(Screens& screens, std::string_view label, const PlacedRect& rect) {
  // The span of all monitors together; without them, a span no display server refuses.
  std::int64_t left = 0, top = 0, right = kFallbackSpan, bottom = kFallbackSpan;
  if (auto monitors = screens.monitors(label); monitors && !monitors->empty()) {
    left = top = std::numeric_limits<std::int64_t>::max();
    right = bottom = std::numeric_limits<std::int64_t>::min();
    for (const Monitor& m : *monitors) {
      left = std::min<std::int64_t>(left, m.x);
      top = std::min<std::int64_t>(top, m.y);
      // Widened before adding, since x plus width may not fit in 32 bits.
      right = std::max<std::int64_t>(right, std::int64_t{m.x} + m.width);
      bottom = std::max<std::int64_t>(bottom, std::int64_t{m.y} + m.height);
    }
  }
  // At least 1, so each clamp keeps its low bound below its high one. One monitor of 1920 x 1080
  // at 0,0 allows x from -1920 to 3840, y from -1080 to 2160 and sizes up to 1920 x 1080.
  const std::int64_t span_w = std::max<std::int64_t>(right - left, 1), span_h = std::max<std::int64_t>(bottom - top, 1);
  auto within = [](std::int64_t v, std::int64_t low, std::int64_t high) {
    return static_cast<std::int32_t>(std::clamp(v, low, high));
  };
  return PlacedRect{
      .x = within(rect.x, left - span_w, right + span_w),
      .y = within(rect.y, top - span_h, bottom + span_h),
      .width = within(rect.width, std::numeric_limits<std::int32_t>::min(), span_w),
      .height = within(rect.height, std::numeric_limits<std::int32_t>::min(), span_h),
  };
}

Result<void> apply_window_rect(Screens& screens, std::string_view label, const PlacedRect& asked) {
  const PlacedRect rect = within_screens(screens, label, asked);
  Point position{rect.x, rect.y};
  // Raised to 1 before the cast, as a negative width would become a huge unsigned one.
  Size size{static_cast<std::uint32_t>(std::max(rect.width, 1)), static_cast<std::uint32_t>(std::max(rect.height, 1))};
  if (auto moved = screens.set_position(label, position); !moved) return moved;
  if (auto sized = screens.set_size(label, size); !sized) return sized;
  // Again, as a resize may have shifted the window.
  return screens.set_position(label, position);
}

Result<void> place_window(App& app, std::string_view label, const PlacedRect& rect) {
  std::string key(label);
  // Recorded before applying, so looks still pending for another rectangle stop even if this
  // placement fails; no new looks start then.
  app.placements.by_label.insert_or_assign(key, rect);
  if (auto applied = apply_window_rect(app.host.screens(), label, rect); !applied) return applied;
  reapply_placement_later(app, key, rect);
  return {};
}

void reapply_placement_later(App& app, const std::string& label, const PlacedRect& rect) {
  recheck_after(app, label, rect, 0);
}

}  // namespace brisel
