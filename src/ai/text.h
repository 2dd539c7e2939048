#pragma once
// Text helpers of the AI clients: Unicode trimming, lower-casing and cutting.
#include <cstddef>
#include <string>
#include <string_view>

namespace brisel::ai {

// `text` without Unicode white space at either end.
std::string_view trim_space(std::string_view text);

// Full Unicode lower-casing; invalid UTF-8 is first replaced.
std::string lower(std::string_view text);

// Invalid UTF-8 sequences replaced with U+FFFD.
std::string valid_utf8(std::string_view text);

// The first `count` Unicode scalar values of valid UTF-8 `text`.
std::string_view first_chars(std::string_view text, std::size_t count);

// `text` with every occurrence of a non-empty `secret` masked, also where it
// stands JSON-escaped or percent-encoded.
std::string redact(std::string text, std::string_view secret);

// `text` percent-encoded for use as one path segment.
std::string path_segment(std::string_view text);

}  // namespace brisel::ai
