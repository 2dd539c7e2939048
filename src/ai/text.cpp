#include "ai/text.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <vector>

namespace brisel::ai {

namespace {

// The code points of the Unicode White_Space property.
constexpr std::array<char32_t, 25> kWhiteSpace = {
    0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,   0x1680, 0x2000, 0x2001, 0x2002, 0x2003,
    0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};

bool is_space(char32_t c) { return std::ranges::find(kWhiteSpace, c) != kWhiteSpace.end(); }

// Length of the UTF-8 sequence that starts with `lead`.
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// The code point of the `len`-byte sequence at `pos`; U+FFFD for a stray byte.
char32_t decode_at(std::string_view text, std::size_t pos, std::size_t len) {
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  switch (len) {
    case 1:
      return b(0) < 0x80 ? b(0) : 0xFFFD;  // a stray byte is no character
    case 2:
      return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
      return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }
}

}  // namespace

std::string_view trim_space(std::string_view text) {
  // Leading: walk forward over whole sequences.
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t len = std::min(sequence_length(static_cast<unsigned char>(text[begin])), text.size() - begin);
    if (!is_space(decode_at(text, begin, len))) break;
    begin += len;
  }
  // Trailing: find the start of the last sequence each time.
  std::size_t end = text.size();
  while (end > begin) {
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    std::size_t len = end - start;
    if (len != sequence_length(static_cast<unsigned char>(text[start])) || !is_space(decode_at(text, start, len)))
      break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

std::string valid_utf8(std::string_view text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return std::string(text);
  gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string out(fixed);
  g_free(fixed);
  return out;
}

std::string lower(std::string_view text) {
  std::string valid = valid_utf8(text);
  gchar* lowered = g_utf8_strdown(valid.data(), static_cast<gssize>(valid.size()));
  std::string out(lowered);
  g_free(lowered);
  return out;
}

std::string_view first_chars(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < count && pos < text.size(); ++n)
    pos += sequence_length(static_cast<unsigned char>(text[pos]));
  return text.substr(0, std::min(pos, text.size()));
}

namespace {

std::string replace_all(std::string text, std::string_view secret) {
  constexpr std::string_view mask = "***";
  if (secret.empty()) return text;
  for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + mask.size()))
    text.replace(at, secret.size(), mask);
  return text;
}

// `text` with every byte outside the unreserved set as %XX, with hex digits of `hex`.
std::string percent_encoded(std::string_view text, const char* hex) {
  std::string out;
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (g_ascii_isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += hex[u >> 4];
      out += hex[u & 0xF];
    }
  }
  return out;
}

std::string unicode_escape(unsigned char u) {
  static constexpr char kHex[] = "0123456789abcdef";
  return std::string("\\u00") + kHex[u >> 4] + kHex[u & 0xF];
}

// The forms a service may echo a key in: as sent, JSON-escaped (with and
// without escaped slashes, with \u escapes for every other character) and
// percent-encoded.
std::vector<std::string> echoed_forms(std::string_view secret) {
  std::string json_escaped;
  std::string slash_escaped;
  std::string unicode_escaped;
  for (char c : secret) {
    auto u = static_cast<unsigned char>(c);
    std::string escaped;
    if (c == '"' || c == '\\') {
      escaped = std::string("\\") + c;
    } else if (u < 0x20) {
      escaped = unicode_escape(u);
    } else {
      escaped = std::string(1, c);
    }
    json_escaped += escaped;
    slash_escaped += c == '/' ? std::string("\\/") : escaped;
    unicode_escaped += u < 0x80 && !g_ascii_isalnum(c) ? unicode_escape(u) : escaped;
  }
  return {std::string(secret),         json_escaped,
          slash_escaped,               unicode_escaped,
          percent_encoded(secret, "0123456789ABCDEF"), percent_encoded(secret, "0123456789abcdef")};
}

}  // namespace

std::string redact(std::string text, std::string_view secret) {
  if (secret.empty()) return text;
  for (const std::string& form : echoed_forms(secret)) text = replace_all(std::move(text), form);
  return text;
}

std::string path_segment(std::string_view text) { return percent_encoded(text, "0123456789ABCDEF"); }

}  // namespace brisel::ai
