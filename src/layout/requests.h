#pragma once
// Records the page sends to place the panel, the popup and the toasts, and to shape windows.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ipc/args.h"
#include "ipc/json.h"
#include "layout/island_hit.h"
#include "platform/visible_parts.h"

namespace brisel {

// Argument `layout` of set_panel_layout.
struct PanelLayout {
  std::size_t monitor = 0;
  std::string side;  // "top", "right", anything else means left
  std::string mode;  // "docked" drops the side margin
  double width = 0;
  double reserve = 0;  // accepted and ignored
  bool strip = false;
  std::optional<double> height;  // side "top" only
};

// Argument `req` of show_popup.
struct PopupReq {
  std::string kind;  // "palette", "menu", "update", "notice"
  double width = 0;
  double height = 0;
  double pad = 0;
  std::optional<HitRect> anchor;  // "menu" only, relative to the main window's content
  std::string side;
};

// Arguments of show_toasts.
struct ToastsReq {
  double width = 0;
  double height = 0;
  double pad = 0;
  std::string side;  // "right" when the panel sits at the right edge
};

// A rectangle as the page sends it: exactly four numbers.
Result<HitRect> decode_hit_rect(const Json& value);
Result<std::vector<HitRect>> decode_hit_rects(const Json& value);
// Argument `parts` of set_visible_parts: each exactly five numbers, [left, top, width, height, radius].
Result<std::vector<VisiblePart>> decode_visible_parts(const Json& value);
Result<PanelLayout> decode_panel_layout(const Json& value);
Result<PopupReq> decode_popup_req(const Json& value);

}  // namespace brisel
