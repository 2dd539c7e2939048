#pragma once
// One move of the desktop organiser, as the page and the undo log hold it.
#include <string>

#include "ipc/args.h"
#include "ipc/json.h"

namespace brisel {

struct Move {
  std::string from;      // full path of the file on the desktop
  std::string to;        // full path of its place in a category folder
  std::string category;

  bool operator==(const Move&) const = default;
};

// Written with its keys in the order from, to, category.
void to_json(OrderedJson& out, const Move& move);

// All three keys required; others are ignored.
Result<Move> decode_move(const Json& value);

}  // namespace brisel
