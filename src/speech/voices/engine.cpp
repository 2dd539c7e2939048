/*
 * Synthesises speech with a library opened at run time, keeping the engine and one voice loaded
 * between calls. load_voice opens the two libraries once, then replaces the loaded voice when
 * another id is asked for; synthesize_wav does the same, generates samples and wraps them as WAV;
 * remove_voice unloads the voice if needed and deletes its folder. Locks are taken in the order
 * engine, voice, loaded id. The last is held only for a moment, so it can be read while a long
 * synthesis holds the other two.
 */
#include "speech/voices/engine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>

#include "speech/c_text.h"
#include "speech/folders.h"
#include "speech/library.h"
#include "speech/voices/known_voices.h"
#include "speech/voices/wav_out.h"

namespace brisel::voices {

namespace {

using CreateTts = void* (*)(const void* config);
using DestroyTts = void (*)(void* tts);
using Generate = const void* (*)(void* tts, const char* text, std::int32_t speaker, float speed);
using DestroyAudio = void (*)(const void* audio);

const std::string kMissing = "VOICE_MISSING";

// The library's configuration structure, zero-filled but for the fields set here.
constexpr std::size_t kConfigBytes = 16384;
// Byte positions inside the library's structure. Nothing checks them at compile time, so they must
// match the library in use. With 8-byte pointers, the tokens path fills bytes 16 to 23 and the
// data folder starts right after, at 24.
constexpr std::size_t kModelOffset = 0;
constexpr std::size_t kTokensOffset = 16;
constexpr std::size_t kDataDirOffset = 24;
constexpr std::size_t kThreadsOffset = 56;
constexpr std::int32_t kThreads = 2;

// The generated-audio record: samples pointer, count, rate.
constexpr std::size_t kSamplesOffset = 0;
// The count follows the 8-byte samples pointer, and the rate follows the 4-byte count.
constexpr std::size_t kCountOffset = 8;
constexpr std::size_t kRateOffset = 12;

void set_loaded_id(LoadedId& loaded, std::string_view id) {
  std::lock_guard lock(loaded.mutex);
  loaded.id = std::string(id);
}

bool is_loaded(LoadedId& loaded, std::string_view id) {
  std::lock_guard lock(loaded.mutex);
  return loaded.id == id;
}

// Removes a voice's folder; a voice that is not there is a failure.
Result<void> remove_voice_folder(std::string_view id) {
  // The entry itself is examined, not a link's target, so a dangling link counts as present and is
  // removed.
  const std::filesystem::path dir = speech::voice_dir(id);
  std::error_code ec;
  // remove_all quietly accepts a missing folder.
  if (!std::filesystem::exists(std::filesystem::symlink_status(dir, ec)))
    return std::unexpected(std::string(std::strerror(ENOENT)));
  std::filesystem::remove_all(dir, ec);
  if (ec) return std::unexpected(ec.message());
  return {};
}

// The handles are stored only after both libraries have opened, so a failure leaves the slot empty
// and sherpa alone tells whether the engine is loaded.
Result<void> load_engine(EngineSlot& engine) {
  std::lock_guard lock(engine.mutex);
  if (engine.sherpa) return {};
  if (!speech::engine_installed()) return std::unexpected(kMissing);
  auto onnx = speech::Library::open(speech::engine_dir() / speech::kOnnxRuntimeLibrary);
  if (!onnx) return std::unexpected("Voz: " + onnx.error());
  auto sherpa = speech::Library::open(speech::engine_dir() / speech::kSherpaLibrary);
  if (!sherpa) return std::unexpected("Voz: " + sherpa.error());
  engine.onnx = onnx->release();
  engine.sherpa = sherpa->release();
  return {};
}

// The caller holds the engine and voice locks. Clearing tts keeps the handle from being destroyed
// twice.
void unload(VoiceSlots& slots, DestroyTts destroy) {
  VoiceSlot& voice = slots.voice;
  if (voice.tts) destroy(voice.tts);
  voice.id.clear();
  voice.tts = nullptr;
  set_loaded_id(slots.loaded, "");
}

// Steps that need both locks held.
Result<void> load_voice_locked(VoiceSlots& slots, std::string_view id) {
  EngineSlot& engine = slots.engine;
  VoiceSlot& voice = slots.voice;
  if (voice.tts && voice.id == id) return {};
  if (!engine.sherpa || !speech::voice_installed(id)) return std::unexpected(kMissing);
  auto create = speech::find_function<CreateTts>(engine.sherpa, "SherpaOnnxCreateOfflineTts");
  if (!create) return std::unexpected(create.error());
  // Looked up before unloading, so a library lacking either function leaves the present voice in
  // place.
  auto destroy = speech::find_function<DestroyTts>(engine.sherpa, "SherpaOnnxDestroyOfflineTts");
  if (!destroy) return std::unexpected(destroy.error());
  unload(slots, *destroy);  // from here a failure leaves no voice loaded

  const std::filesystem::path dir = speech::voice_dir(id);
  auto model = speech::path_to_cstring(dir / (std::string(id) + ".onnx"));
  if (!model) return std::unexpected(model.error());
  auto tokens = speech::path_to_cstring(dir / "tokens.txt");
  if (!tokens) return std::unexpected(tokens.error());
  auto data = speech::path_to_cstring(dir / "espeak-ng-data");
  if (!data) return std::unexpected(data.error());

  auto config = std::make_unique<std::uint8_t[]>(kConfigBytes);  // zero-filled
  const char* pointers[] = {model->c_str(), tokens->c_str(), data->c_str()};
  std::memcpy(config.get() + kModelOffset, &pointers[0], sizeof(const char*));
  std::memcpy(config.get() + kTokensOffset, &pointers[1], sizeof(const char*));
  std::memcpy(config.get() + kDataDirOffset, &pointers[2], sizeof(const char*));
  std::memcpy(config.get() + kThreadsOffset, &kThreads, sizeof kThreads);
  void* tts = (*create)(config.get());
  config.reset();
  if (!tts) return std::unexpected(std::string("Voz: no se pudo cargar"));
  voice.id = std::string(id);
  voice.tts = tts;
  set_loaded_id(slots.loaded, id);
  voice.model_path = std::move(*model);
  voice.tokens_path = std::move(*tokens);
  voice.data_path = std::move(*data);
  return {};
}

// The text is passed on as a C string, which ends at the first NUL: without this, "a", NUL, "b"
// would be spoken as "a" instead of "ab".
std::string without_nul(std::string_view text) {
  std::string out(text);
  std::erase(out, '\0');
  return out;
}

}  // namespace

Result<void> load_voice(VoiceSlots& slots, std::string_view id) {
  if (!voice_index(id)) return std::unexpected(kMissing);
  // load_engine takes and releases the engine mutex itself, so it must run before the lock below;
  // that mutex is not recursive.
  if (auto engine = load_engine(slots.engine); !engine) return engine;
  std::lock_guard engine_lock(slots.engine.mutex);
  std::lock_guard voice_lock(slots.voice.mutex);
  return load_voice_locked(slots, id);
}

Result<std::vector<std::uint8_t>> synthesize_wav(VoiceSlots& slots, std::string_view id, std::string_view text,
                                                 std::optional<std::int32_t> speaker,
                                                 std::optional<float> speed) {
  if (auto loaded = load_voice(slots, id); !loaded) return std::unexpected(loaded.error());
  EngineSlot& engine = slots.engine;
  VoiceSlot& voice = slots.voice;
  std::lock_guard engine_lock(engine.mutex);
  std::lock_guard voice_lock(voice.mutex);
  // A removal between the two lockings can have emptied the voice slot; the request then fails
  // instead of loading the voice again.
  if (!engine.sherpa || !voice.tts) return std::unexpected(kMissing);
  // Another request may have loaded another voice since.
  if (auto loaded = load_voice_locked(slots, id); !loaded) return std::unexpected(loaded.error());

  const std::string input = without_nul(text);
  auto generate = speech::find_function<Generate>(engine.sherpa, "SherpaOnnxOfflineTtsGenerate");
  if (!generate) return std::unexpected(generate.error());
  // Looked up before generating, so that no return after a generation leaves its audio unfreed.
  auto destroy_audio =
      speech::find_function<DestroyAudio>(engine.sherpa, "SherpaOnnxDestroyOfflineTtsGeneratedAudio");
  if (!destroy_audio) return std::unexpected(destroy_audio.error());

  // NaN would pass through std::clamp unchanged, so it is replaced by 1.0; 2.0 becomes 1.6 and 0.3
  // becomes 0.6.
  const float pace = std::isnan(speed.value_or(1.0f)) ? 1.0f : std::clamp(speed.value_or(1.0f), 0.6f, 1.6f);
  const void* audio = (*generate)(voice.tts, input.c_str(), speaker.value_or(0), pace);
  if (!audio) return std::unexpected(std::string("Voz: no se pudo generar"));

  const float* samples = nullptr;
  std::int32_t count = 0;
  std::int32_t rate = 0;
  const auto* record = static_cast<const std::uint8_t*>(audio);
  std::memcpy(&samples, record + kSamplesOffset, sizeof samples);
  std::memcpy(&count, record + kCountOffset, sizeof count);
  std::memcpy(&rate, record + kRateOffset, sizeof rate);
  std::vector<float> copy;
  // The samples are copied because the library's record is destroyed before the WAV is built. A
  // null pointer or a count of 0 or less leaves the copy empty.
  if (samples && count > 0) copy.assign(samples, samples + count);
  (*destroy_audio)(audio);
  return build_wav(copy, rate);
}

Result<void> remove_voice(VoiceSlots& slots, std::string_view id) {
  if (!voice_index(id)) return std::unexpected(std::string("Voz desconocida"));
  EngineSlot& engine = slots.engine;
  VoiceSlot& voice = slots.voice;
  // A voice that is not loaded has no synthesiser to destroy. Were it being
  // loaded right now, that load reads a folder in the middle of going away and
  // fails, or the voice stays loaded until another replaces it.
  if (!is_loaded(slots.loaded, id)) return remove_voice_folder(id);
  std::lock_guard engine_lock(engine.mutex);
  std::lock_guard voice_lock(voice.mutex);
  // Checked again under the locks, since another voice may have been loaded meanwhile.
  if (voice.tts && voice.id == id && engine.sherpa) {
    auto destroy = speech::find_function<DestroyTts>(engine.sherpa, "SherpaOnnxDestroyOfflineTts");
    if (!destroy) return std::unexpected(destroy.error());
    // The synthesiser goes before its folder does; a failed lookup above returns early and leaves
    // both in place.
    unload(slots, *destroy);
  }
  return remove_voice_folder(id);
}

}  // namespace brisel::voices
