/*
 * Turns a WAV recording into text with the Vosk library, whose functions are looked up by name at
 * run time. recognize_wav makes sure library and model are loaded, has find_pcm locate the
 * samples, then runs one pass without a grammar and, if asked, a second with it. Both handles live
 * in the caller's VoskState and are used under its mutex, which stays locked through both passes,
 * so recognitions sharing a state run one after another.
 */
#include "speech/recognizer/recognizer.h"

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "ipc/json.h"
#include "speech/c_text.h"
#include "speech/folders.h"
#include "speech/library.h"
#include "speech/recognizer/wav.h"

namespace brisel::vosk {

namespace {

using SetLogLevel = void (*)(int);
using ModelNew = void* (*)(const char*);
using RecognizerNew = void* (*)(void*, float);
using RecognizerNewGrm = void* (*)(void*, float, const char*);
using AcceptWaveform = int (*)(void*, const char*, int);
using FinalResult = const char* (*)(void*);
using RecognizerFree = void (*)(void*);

// Audio goes to the library a quarter of a second (at 16 kHz) at a time.
constexpr std::size_t kFeedBytes = 8000;

// The caller must hold state.mutex. The state is filled only at the end, both handles together, so
// a failure leaves it as it was and the next call tries the whole load again.
Result<void> load_locked(VoskState& state) {
  if (state.library && state.model) return {};
  if (!speech::vosk_installed()) return std::unexpected(std::string("VOSK_MISSING"));
  auto library = speech::Library::open(speech::vosk_lib_path());
  if (!library) return std::unexpected("Voz: " + library.error());
  // Quieting the log is optional: a library without this function still loads, whereas a missing
  // vosk_model_new ends the load.
  if (auto set_level = speech::find_function<SetLogLevel>(library->get(), "vosk_set_log_level")) (*set_level)(-1);
  auto model_new = speech::find_function<ModelNew>(library->get(), "vosk_model_new");
  if (!model_new) return std::unexpected(model_new.error());
  auto path = speech::path_to_cstring(speech::vosk_model_dir());
  if (!path) return std::unexpected(path.error());
  // Held across the load so the mark below lands in the folder that failed,
  // even if an install swaps a new one in meanwhile.
  const int folder = ::open(path->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  void* model = (*model_new)(path->c_str());
  if (!model) {
    // A model the library cannot load counts as not installed, so the settings offer the download again.
    if (folder >= 0) {
      // An existing mark is simply opened again, and O_NOFOLLOW refuses a symbolic link in its
      // place. Failing to leave the mark does not change the error returned.
      const int mark = ::openat(folder, speech::kModelUnloadable.data(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (mark >= 0) ::close(mark);
      ::close(folder);
    }
    return std::unexpected(std::string("Voz: no se pudo cargar el modelo"));
  }
  if (folder >= 0) ::close(folder);
  state.library = library->release();
  state.model = model;
  return {};
}

// The functions are all looked up before the recogniser is created, so no early return can leave
// one unfreed.
Result<std::string> run_recognizer(void* library, void* model, std::uint32_t sample_rate,
                                   std::span<const std::uint8_t> pcm,
                                   const std::optional<std::string>& grammar) {
  auto accept = speech::find_function<AcceptWaveform>(library, "vosk_recognizer_accept_waveform");
  if (!accept) return std::unexpected(accept.error());
  auto final_result = speech::find_function<FinalResult>(library, "vosk_recognizer_final_result");
  if (!final_result) return std::unexpected(final_result.error());
  auto free_recognizer = speech::find_function<RecognizerFree>(library, "vosk_recognizer_free");
  if (!free_recognizer) return std::unexpected(free_recognizer.error());

  const auto rate = static_cast<float>(sample_rate);
  void* recognizer = nullptr;
  if (grammar) {
    auto create = speech::find_function<RecognizerNewGrm>(library, "vosk_recognizer_new_grm");
    if (!create) return std::unexpected(create.error());
    auto text = speech::to_cstring(*grammar);
    if (!text) return std::unexpected(text.error());
    recognizer = (*create)(model, rate, text->c_str());
  } else {
    auto create = speech::find_function<RecognizerNew>(library, "vosk_recognizer_new");
    if (!create) return std::unexpected(create.error());
    recognizer = (*create)(model, rate);
  }
  if (!recognizer) return std::unexpected(std::string("Voz: no se pudo crear el reconocedor"));

  // 20000 bytes go in as 8000, 8000 and 4000. The even piece size keeps a 16-bit sample from being
  // split between two calls.
  for (std::size_t at = 0; at < pcm.size(); at += kFeedBytes) {
    const std::size_t n = std::min(kFeedBytes, pcm.size() - at);
    (void)(*accept)(recognizer, reinterpret_cast<const char*>(pcm.data() + at), static_cast<int>(n));
  }
  const char* result = (*final_result)(recognizer);
  std::string copy;
  if (result) {
    // The result text belongs to the recogniser, so it is copied before the recogniser is freed.
    // Invalid UTF-8 is replaced on the way, because the JSON parser would reject it.
    gchar* valid = g_utf8_make_valid(result, -1);
    copy = valid;
    g_free(valid);
  }
  (*free_recognizer)(recognizer);
  return result_text(copy);
}

}  // namespace

std::string result_text(std::string_view json) {
  auto parsed = parse_json(json);
  if (!parsed || !parsed->is_object()) return "";
  auto it = parsed->find("text");
  if (it == parsed->end() || !it->is_string()) return "";
  return it->get<std::string>();
}

Result<void> load_vosk(VoskState& state) {
  std::lock_guard lock(state.mutex);
  return load_locked(state);
}

Result<Recognition> recognize_wav(VoskState& state, std::span<const std::uint8_t> wav,
                                  const std::optional<std::string>& grammar) {
  if (auto loaded = load_vosk(state); !loaded) return std::unexpected(loaded.error());
  auto pcm = find_pcm(wav);
  if (!pcm) return std::unexpected(pcm.error());

  // load_vosk has released the mutex, which is not recursive, so it is taken again here for both
  // passes.
  std::lock_guard lock(state.mutex);
  if (!state.library || !state.model) return std::unexpected(std::string("VOSK_MISSING"));
  auto free_text = run_recognizer(state.library, state.model, pcm->sample_rate, pcm->data, std::nullopt);
  if (!free_text) return std::unexpected(free_text.error());
  Recognition out{std::move(*free_text), {}};
  if (grammar) {
    auto orders = run_recognizer(state.library, state.model, pcm->sample_rate, pcm->data, grammar);
    // A failed grammar pass leaves orders empty and keeps the free text already obtained.
    if (orders) out.orders = std::move(*orders);
  }
  return out;
}

}  // namespace brisel::vosk
