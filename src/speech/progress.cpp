/*
 * Packs install progress into JSON and emits it through the host, dropping the result so that a
 * failed send does not interrupt the caller.
 */
#include "speech/progress.h"

#include "ipc/events.h"

namespace brisel::speech {

// The page reads these payloads by key name.
void emit_vosk_progress(Host& host, std::string_view stage, std::uint64_t done, std::uint64_t total) {
  (void)host.emit(events::vosk_progress, Json{{"stage", stage}, {"done", done}, {"total", total}});
}

// Voices share one event name; the id tells them apart.
void emit_voices_progress(Host& host, std::string_view id, std::string_view stage, std::uint64_t done,
                          std::uint64_t total) {
  (void)host.emit(events::voices_progress, Json{{"id", id}, {"stage", stage}, {"done", done}, {"total", total}});
}

}  // namespace brisel::speech
