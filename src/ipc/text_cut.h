#pragma once
// Cutting outside text to a bounded length.
#include <cstddef>
#include <string>

namespace brisel {

// `text` cut to at most `max_bytes` bytes plus an ellipsis, never inside a UTF-8 sequence.
inline std::string cut_utf8(std::string text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  std::size_t end = max_bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text + "…";
}

}  // namespace brisel
