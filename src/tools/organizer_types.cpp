/*
 * Writes a Move as a JSON object and reads it back by the same three keys, finish giving the
 * result.
 */
#include "tools/organizer_types.h"

namespace brisel {

void to_json(OrderedJson& out, const Move& move) {
  out = OrderedJson::object();
  out["from"] = move.from;
  out["to"] = move.to;
  out["category"] = move.category;
}

Result<Move> decode_move(const Json& value) {
  FieldReader f(value);
  Move move{.from = f.text("from"), .to = f.text("to"), .category = f.text("category")};
  return f.finish(std::move(move));
}

}  // namespace brisel
