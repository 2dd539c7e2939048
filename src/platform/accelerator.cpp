/*
 * Translates a shortcut by splitting it at each "+" and sorting the parts into modifiers, which
 * are appended in order, and a single key, which goes last. Matching ignores case, and one
 * unusable part rejects the whole text. "CommandOrControl+Alt+T" splits at 16 and 20 and gives
 * "<Control>", "<Alt>" and the key "T".
 */
#include "platform/accelerator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace brisel {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  // Taken as unsigned char because tolower is undefined for negative values other than EOF.
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Expects `part` already in lower case, since the table is compared exactly.
std::optional<std::string_view> modifier(const std::string& part) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kModifiers{{
      {"commandorcontrol", "<Control>"}, {"cmdorctrl", "<Control>"}, {"commandorctrl", "<Control>"},
      {"control", "<Control>"},          {"ctrl", "<Control>"},      {"alt", "<Alt>"},
      {"option", "<Alt>"},               {"altgr", "<Mod5>"},        {"shift", "<Shift>"},
      {"super", "<Super>"},              {"meta", "<Super>"},        {"command", "<Super>"},
  }};
  for (auto [name, grab] : kModifiers)
    if (part == name) return grab;
  return std::nullopt;
}

// X11 key names of the keys whose accelerator name differs.
std::optional<std::string> key_name(std::string_view part) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 26> kKeys{{
      {"backslash", "backslash"}, {"\\", "backslash"}, {"slash", "slash"},   {"/", "slash"},
      {"space", "space"},         {"enter", "Return"}, {"return", "Return"}, {"escape", "Escape"},
      {"esc", "Escape"},          {"tab", "Tab"},      {"backspace", "BackSpace"}, {"delete", "Delete"},
      {"up", "Up"},               {"down", "Down"},    {"left", "Left"},     {"right", "Right"},
      {"comma", "comma"},         {",", "comma"},      {"period", "period"}, {".", "period"},
      {"minus", "minus"},         {"-", "minus"},      {"equal", "equal"},   {"=", "equal"},
      {"semicolon", "semicolon"}, {"quote", "apostrophe"},
  }};
  std::string l = lower(part);
  for (auto [name, x] : kKeys)
    if (l == name) return std::string(x);
  // A single letter or digit keeps the case it was written in: "t" stays "t" and "T" stays "T".
  if (part.size() == 1 && std::isalnum(static_cast<unsigned char>(part[0]))) return std::string(part);
  // At most two digits reach stoi, so it cannot overflow. "f5" and "F05" both give "F5", while
  // "F0" and "F25" fall through to nothing.
  if (l.size() >= 2 && l.size() <= 3 && l[0] == 'f' && std::all_of(l.begin() + 1, l.end(), ::isdigit)) {
    int n = std::stoi(l.substr(1));
    if (n >= 1 && n <= 24) return "F" + std::to_string(n);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> accelerator_to_grab(std::string_view accelerator) {
  std::string modifiers;
  std::optional<std::string> key;
  std::size_t start = 0;
  // The bound includes size() so that a trailing "+" yields one more, empty part. "Ctrl+",
  // "Ctrl++T" and an empty text are all refused this way, and "+" itself cannot be named as a key.
  while (start <= accelerator.size()) {
    std::size_t plus = accelerator.find('+', start);
    std::string_view part = accelerator.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
    if (part.empty()) return std::nullopt;
    if (auto m = modifier(lower(part))) {
      modifiers += *m;
    } else {
      auto k = key_name(part);
      // Refuses an unknown name and also a second key, as in "A+B".
      if (!k || key) return std::nullopt;
      key = std::move(k);
    }
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  if (!key) return std::nullopt;
  // Modifiers come first wherever they stood: "T+Ctrl" gives "<Control>T".
  return modifiers + *key;
}

}  // namespace brisel
