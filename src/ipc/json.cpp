#include "ipc/json.h"

#include "ipc/text_cut.h"

namespace brisel {

namespace {

// Whether the arrays and objects of `text` nest deeper than `limit`; brackets
// inside strings do not count. Looks at the text only, without recursing.
bool nests_deeper_than(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

}  // namespace

Result<Json> parse_json(std::string_view text) {
  if (nests_deeper_than(text, kMaxJsonDepth))
    return std::unexpected("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    return std::unexpected(cut_utf8(e.what(), kMaxJsonErrorBytes));
  }
}

}  // namespace brisel
