/*
 * Speaks text through espeak-ng. speak_with_system_voice reads the program's voice list,
 * choose_system_voice picks a Spanish entry from it, and system_voice_start builds the arguments,
 * standard input and environment for the launch. No state is kept between calls.
 */
#include "speech/system_voice/system_voice.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace brisel {

namespace {

constexpr const char* kProgram = "espeak-ng";

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(std::move(w));
  return out;
}

// "es_AR" as espeak-ng writes languages: "es-ar".
std::string language_tag(std::string_view locale) {
  std::string tag(locale);
  // tolower needs a value in the range of unsigned char, hence the cast.
  for (char& c : tag) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tag;
}

struct VoiceLine {
  std::string language;
  std::string other;  // "(es-mx 6)(es 6)"
};

// The voice lines of the list: "Pty Language Age/Gender VoiceName File Other Languages".
std::vector<VoiceLine> voice_lines(std::string_view list) {
  std::vector<VoiceLine> out;
  std::istringstream in{std::string(list)};
  for (std::string line; std::getline(in, line);) {
    auto w = words(line);
    // The heading is dropped because "Pty" is not a number. The five fields up to File must be
    // there, while the other languages are optional.
    if (w.size() < 5 || !std::all_of(w[0].begin(), w[0].end(), ::isdigit) || w[0].empty()) continue;
    if (w[4].starts_with("mb/")) continue;  // needs MBROLA, not part of espeak-ng
    VoiceLine v{w[1], ""};
    // Splitting removed the spaces, so "(es-mx 6)(es 6)" is stored as "(es-mx6)(es6)".
    for (std::size_t i = 5; i < w.size(); ++i) v.other += w[i];
    out.push_back(std::move(v));
  }
  return out;
}

}  // namespace

std::optional<std::string> choose_system_voice(std::string_view voice_list) {
  auto lines = voice_lines(voice_list);
  // Locales are the outer loop, so preference beats list order. A voice listed as "es-419" with
  // "(es-mx 6)" matches at es_MX, if nothing matched es_AR, and "es-419" is returned.
  for (std::string_view locale : kSpanishLocales) {
    std::string tag = language_tag(locale);
    for (const VoiceLine& v : lines)
      if (v.language == tag || v.other.find("(" + tag) != std::string::npos) return v.language;
  }
  return std::nullopt;
}

ProgramStart system_voice_start(const std::string& text, const std::optional<std::string>& voice,
                                const std::optional<std::string>& device) {
  ProgramStart start;
  start.argv = {kProgram};
  if (voice) start.argv.insert(start.argv.end(), {"-v", *voice});
  start.argv.push_back("--stdin");
  start.stdin_text = text;
  if (device && !device->empty()) start.env.emplace_back("PULSE_SINK", *device);
  return start;
}

Result<void> speak_with_system_voice(const std::string& text,
                                     const std::optional<std::string>& device) {
  // A failed listing gives no voice, so espeak-ng is still started, with its default one.
  auto list = program_output({kProgram, "--voices"}).value_or("");
  return start_program(system_voice_start(text, choose_system_voice(list), device));
}

}  // namespace brisel
