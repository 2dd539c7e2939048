#pragma once
// Where each window goes: pure functions of the monitor and the page's request.
// Every rectangle is in physical pixels; logical inputs go through to_physical
// with the monitor's scale.
#include <optional>
#include <span>

#include "layout/island_hit.h"
#include "layout/placements.h"
#include "layout/requests.h"
#include "platform/screens.h"

namespace brisel {

// The top strip of a monitor, in logical pixels, that the island's pill keeps
// while the panel is open below it (the pill with its margins, and a gap).
inline constexpr double kIslandBand = 58;

// The panel as a floating sheet at the top of the work area, below the
// island's band, so that neither covers the other.
PlacedRect top_sheet_rect(const Monitor& monitor, double width, std::optional<double> height);
// The panel along the left or right edge of the work area.
PlacedRect side_panel_rect(const Monitor& monitor, const PanelLayout& layout);
// The panel as a dialog centred on the work area.
PlacedRect centered_rect(const Monitor& monitor, double width, double height);

// A menu opened from a control of the panel is placed beside that control.
bool is_anchored_menu(const PopupReq& req);
// `main_content` is the top-left corner of the panel's content; it is needed
// only for an anchored menu.
PlacedRect popup_rect(const Monitor& monitor, const PopupReq& req, Point main_content);
// The toasts beside the panel whose frame is at `panel` with `panel_size`.
PlacedRect toasts_rect(const Monitor& monitor, const ToastsReq& req, Point panel, Size panel_size);
PlacedRect quick_rect(const Monitor& monitor);
PlacedRect island_rect(const Monitor& monitor, double width, double height);

// The strip along the top edge of the monitor that counts as near the island.
EdgeZone edge_zone_of(const Monitor& monitor);
// Whether a point (logical pixels, relative to the island) falls on one of its
// interactive rectangles, give or take 2 pixels.
bool hits_island(std::span<const HitRect> rects, double x, double y);
// Whether the pointer (physical, global) is in the zone or one pixel above it.
bool near_edge(const std::optional<EdgeZone>& zone, double x, double y);

}  // namespace brisel
