#pragma once
// The audio output devices, as the sound server lists its sinks.
#include <string>
#include <string_view>
#include <vector>

#include "ipc/json.h"

namespace brisel {

struct AudioOutput {
  std::string id;    // the sink's index, decimal digits
  std::string name;  // its description

  bool operator==(const AudioOutput&) const = default;
};

// Written with its keys in the order id, name.
void to_json(OrderedJson& out, const AudioOutput& output);

// The sinks of `pactl --format=json list sinks`; anything unreadable is skipped.
std::vector<AudioOutput> parse_sinks(std::string_view pactl_json);

// The sinks of the running PulseAudio or PipeWire server; empty when there is none.
std::vector<AudioOutput> list_audio_outputs();

}  // namespace brisel
