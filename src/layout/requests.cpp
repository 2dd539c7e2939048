#include "layout/requests.h"

namespace brisel {

Decoded<PanelLayout> decode_panel_layout(const Json& value) {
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

Decoded<PopupReq> decode_popup_req(const Json& value) {
  FieldReader f(value);
  PopupReq req{
      .kind = f.text("kind"),
      .width = f.number("width"),
      .height = f.number("height"),
      .pad = f.number("pad"),
      .anchor = f.opt_hit_rect("anchor"),
      .side = f.text("side"),
  };
  return f.finish(std::move(req));
}

}  // namespace brisel
