/*
 * Compares the pointer with the island and reports only changes. A poll copies the shared
 * rectangles and edge zone under their lock, then queries the screens with the lock released.
 * near_ and pass_through_ hold what was last sent, so a still pointer causes no repeated events,
 * while watching_ and seen_changes_ tell wait() how to pause before the next poll.
 */
#include "layout/island_watch.h"

#include <optional>
#include <thread>
#include <vector>

#include "layout/geometry.h"
#include "lib/events.h"

namespace brisel {

namespace {

bool pointer_hits(Screens& screens, const std::vector<HitRect>& rects, CursorPosition cursor) {
  auto origin = screens.outer_position("island");
  auto scale = screens.scale_factor("island");
  if (!origin || !scale) return false;
  // Physical pixels become island-relative logical ones: origin x 100, scale 2 and cursor x 150
  // give 25.
  return hits_island(rects, (cursor.x - origin->x) / *scale, (cursor.y - origin->y) / *scale);
}

}  // namespace

void IslandWatch::report_near(App& app, bool near) {
  if (near == near_) return;
  (void)app.host.emit(events::island_near, near);
  near_ = near;
}

void IslandWatch::wait(App& app) const {
  if (watching_) {
    std::this_thread::sleep_for(kStep);
    return;
  }
  app.island_hit.changed.wait(seen_changes_, kIdle);
}

void IslandWatch::poll(App& app) {
  if (!app.host.has_window("island")) return;
  // Counted before the copy below, so a change that lands in between still differs from the count
  // wait() passes on.
  seen_changes_ = app.island_hit.changed.count();
  std::vector<HitRect> rects;
  std::optional<EdgeZone> zone;
  {
    std::lock_guard lock(app.island_hit.mutex);
    rects = app.island_hit.rects;
    zone = app.island_hit.edge_zone;
  }
  Screens& screens = app.host.screens();
  auto visible_answer = screens.is_visible("island");
  bool visible = visible_answer && *visible_answer;
  // A hidden island without an edge to watch has nothing the pointer could reach.
  watching_ = visible || zone.has_value();
  if (!watching_) {
    report_near(app, false);
    pass_through_.reset();
    return;
  }
  auto cursor = screens.cursor_position();
  // Without a position, the last reported and applied states stand until a later poll.
  if (!cursor) return;

  bool hit = visible && pointer_hits(screens, rects, *cursor);
  bool near = near_edge(zone, cursor->x, cursor->y);

  report_near(app, near || hit);

  if (!visible) {
    pass_through_.reset();
    return;
  }
  bool wanted = !hit;
  if (wanted != pass_through_) {
    (void)screens.set_ignore_cursor_events("island", wanted);
    // Only a switch from taking clicks to passing them is a leave; an unset value, as after
    // hiding, compares unequal to false and sends nothing.
    if (pass_through_ == false && wanted) (void)app.host.emit(events::island_leave, nullptr);
    pass_through_ = wanted;
  }
}

}  // namespace brisel
