#include "layout/requests.h"

namespace brisel {

Result<HitRect> decode_hit_rect(const Json& value) {
  if (!value.is_array() || value.size() != 4) return decode::expected_found("an array of four numbers", value);
  HitRect rect{};
  for (std::size_t i = 0; i < 4; ++i) {
    if (!value[i].is_number())
      return decode::expected_found("a number at position " + std::to_string(i), value[i]);
    rect[i] = value[i].get<double>();
  }
  return rect;
}

Result<std::vector<HitRect>> decode_hit_rects(const Json& value) { return decode::list(value, decode_hit_rect); }

Result<PanelLayout> decode_panel_layout(const Json& value) {
  FieldReader f(value);
  PanelLayout layout{
      .monitor = f.index("monitor"),
      .side = f.text("side"),
      .mode = f.text("mode"),
      .width = f.number("width"),
      .reserve = f.number("reserve"),
      .strip = f.boolean("strip"),
      .height = f.opt_number("height"),
  };
  return f.finish(std::move(layout));
}

Result<PopupReq> decode_popup_req(const Json& value) {
  FieldReader f(value);
  PopupReq req{
      .kind = f.text("kind"),
      .width = f.number("width"),
      .height = f.number("height"),
      .pad = f.number("pad"),
      .anchor = f.opt_record("anchor", decode_hit_rect),
      .side = f.text("side"),
  };
  return f.finish(std::move(req));
}

}  // namespace brisel
