#include "speech/download/progress.h"

#include "ipc/events.h"

namespace brisel::speech {

// The keys go out in the order the page documents them.
void emit_vosk_progress(Host& host, std::string_view stage, std::uint64_t done, std::uint64_t total) {
  (void)host.emit(events::vosk_progress, OrderedJson{{"stage", stage}, {"done", done}, {"total", total}});
}

void emit_voices_progress(Host& host, std::string_view id, std::string_view stage, std::uint64_t done,
                          std::uint64_t total) {
  (void)host.emit(events::voices_progress, OrderedJson{{"id", id}, {"stage", stage}, {"done", done}, {"total", total}});
}

}  // namespace brisel::speech
