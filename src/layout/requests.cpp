/*
 * Turns the page's JSON arguments into typed layout records, or into an error text. Rectangles and
 * visible parts share one fixed-length number decoder, and the list forms apply the single-item
 * decoder to their elements. The panel and popup records go through a FieldReader, whose finish()
 * settles whether the caller gets the record or a failure.
 */
#include "layout/requests.h"

#include <array>
#include <string_view>

namespace brisel {

namespace {

// An array of exactly N numbers.
template <std::size_t N>
Result<std::array<double, N>> decode_numbers(const Json& value, std::string_view count) {
  // The length is checked before any indexing, so three or five numbers are refused where four are
  // due. `count` is N spelled out for the message, and the two must be kept in step by hand.
  if (!value.is_array() || value.size() != N)
    return decode::expected_found("an array of " + std::string(count) + " numbers", value);
  std::array<double, N> numbers{};
  // Positions in the error count from 0: [1, 2, "x", 4] fails at position 2.
  for (std::size_t i = 0; i < N; ++i) {
    if (!value[i].is_number())
      return decode::expected_found("a number at position " + std::to_string(i), value[i]);
    numbers[i] = value[i].get<double>();
  }
  return numbers;
}

Result<VisiblePart> decode_visible_part(const Json& value) {
  auto n = decode_numbers<5>(value, "five");
  if (!n) return std::unexpected(n.error());
  return VisiblePart{(*n)[0], (*n)[1], (*n)[2], (*n)[3], (*n)[4]};
}

}  // namespace

Result<HitRect> decode_hit_rect(const Json& value) { return decode_numbers<4>(value, "four"); }

Result<std::vector<HitRect>> decode_hit_rects(const Json& value) { return decode::list(value, decode_hit_rect); }

Result<std::vector<VisiblePart>> decode_visible_parts(const Json& value) {
  return decode::list(value, decode_visible_part);
}

// The braces are evaluated left to right, so the fields are read in the order written. `side` and
// `mode` are taken as any text; no word is refused here.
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

// `anchor` is optional, but when given it goes through decode_hit_rect and so needs exactly four
// numbers.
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
