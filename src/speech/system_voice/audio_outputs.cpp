/*
 * Lists the sound server's outputs by running pactl and reading its JSON; a failure at any step
 * gives an empty or shorter list, never an error.
 */
#include "speech/system_voice/audio_outputs.h"

#include "platform/run_program.h"

namespace brisel {

void to_json(OrderedJson& out, const AudioOutput& output) {
  out = OrderedJson::object();
  out["id"] = output.id;
  out["name"] = output.name;
}

std::vector<AudioOutput> parse_sinks(std::string_view pactl_json) {
  std::vector<AudioOutput> out;
  auto parsed = parse_json(pactl_json);
  if (!parsed || !parsed->is_array()) return out;
  for (const Json& sink : *parsed) {
    if (!sink.is_object()) continue;
    auto index = sink.find("index");
    // The index becomes the id, so a sink without an unsigned one is dropped.
    if (index == sink.end() || !index->is_number_unsigned()) continue;
    std::string name;
    // The first non-empty string wins: an empty description falls back to "name", and with neither
    // the sink is kept with an empty name.
    for (const char* key : {"description", "name"}) {
      auto found = sink.find(key);
      if (found != sink.end() && found->is_string() && !found->get<std::string>().empty()) {
        name = found->get<std::string>();
        break;
      }
    }
    out.push_back({std::to_string(index->get<std::uint64_t>()), name});
  }
  return out;
}

std::vector<AudioOutput> list_audio_outputs() {
  // The C locale keeps pactl's own words out of the way; the descriptions are the sinks' own.
  auto text = program_output({"pactl", "--format=json", "list", "sinks"}, {{"LC_ALL", "C"}});
  return text ? parse_sinks(*text) : std::vector<AudioOutput>{};
}

}  // namespace brisel
