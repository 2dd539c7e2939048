/*
 * Polls the pointer on the main loop and turns its position into near and leave events and into
 * the island's click-through state. Each poll reads the rects and the edge zone afresh from
 * app.island_hit, so a change there needs only a wake. The polling flag stays set while the poll
 * rests, and resume then holds the call that starts it again.
 */
#include "app/windows/island_watch.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "config/windows.h"
#include "ipc/events.h"
#include "layout/geometry.h"

namespace brisel {

namespace {

// Hit areas are in logical units from the island's corner, the cursor in screen pixels: cursor x
// 1100 with the island at 1000 and scale 2 gives 50. Without a position or a scale it counts as a
// miss, so clicks pass through.
bool pointer_hits(Screens& screens, const std::vector<HitRect>& rects, CursorPosition cursor) {
  auto origin = screens.outer_position(window_label::island);
  auto scale = screens.scale_factor(window_label::island);
  if (!origin || !scale) return false;
  return hits_island(rects, (cursor.x - origin->x) / *scale, (cursor.y - origin->y) / *scale);
}

}  // namespace

void IslandWatch::report_near(App& app, bool near) {
  if (near == near_) return;
  (void)app.host.emit(events::island_near, near);
  near_ = near;
}

void IslandWatch::poll(App& app) {
  watching_ = app.host.has_window(window_label::island);
  if (!watching_) return;
  const std::vector<HitRect>& rects = app.island_hit.rects;
  const std::optional<EdgeZone>& zone = app.island_hit.edge_zone;
  Screens& screens = app.host.screens();
  auto visible_answer = screens.is_visible(window_label::island);
  bool visible = visible_answer && *visible_answer;
  // A hidden island without an edge to watch has nothing the pointer could reach.
  watching_ = visible || zone.has_value();
  if (!watching_) {
    report_near(app, false);
    pass_through_.reset();
    return;
  }
  auto cursor = screens.cursor_position();
  if (!cursor) return;
  still_ = last_ && last_->x == cursor->x && last_->y == cursor->y;
  last_ = *cursor;

  bool hit = visible && pointer_hits(screens, rects, *cursor);
  bool near = near_edge(zone, cursor->x, cursor->y);

  report_near(app, near || hit);

  if (!visible) {
    pass_through_.reset();
    return;
  }
  bool wanted = !hit;
  // An unset pass_through_ differs from both values, so the state is applied again after each
  // hiding.
  if (wanted != pass_through_) {
    (void)screens.set_ignore_cursor_events(window_label::island, wanted);
    // Only a change from taking clicks to letting them through is a leave; the first poll after
    // showing is not.
    if (pass_through_ == false && wanted) (void)app.host.emit(events::island_leave, nullptr);
    pass_through_ = wanted;
  }
}

namespace {

void run_polls(App& app, const std::shared_ptr<IslandWatch>& watch, bool moves_told) {
  app.host.every(IslandWatch::kStep, [&app, watch, moves_told] {
    watch->poll(app);
    if (!watch->watching()) {
      if (moves_told) app.host.screens().stop_pointer_moves();
      app.island_hit.polling = false;
      return false;
    }
    if (!moves_told || !watch->pointer_still()) return true;
    app.island_hit.resume = [&app, watch] { run_polls(app, watch, true); };
    return false;
  });
}

// Ends the poll's rest, if it rests.
void resume_polls(App& app) {
  // Emptied before the call, so several moves in a row start one poll.
  if (auto resume = std::exchange(app.island_hit.resume, nullptr)) resume();
}

}  // namespace

void wake_island_watch(App& app) {
  if (app.island_hit.polling) {
    resume_polls(app);
    return;
  }
  app.island_hit.polling = true;
  bool moves_told = app.host.screens().watch_pointer_moves([&app] { resume_polls(app); });
  run_polls(app, std::make_shared<IslandWatch>(), moves_told);
}

}  // namespace brisel
