#pragma once
// Where the offline speech components live below the application data folder,
// and the tests that say whether each one is installed.
#include <filesystem>
#include <string_view>

namespace brisel::speech {

// File names of the engine libraries on this platform.
inline constexpr std::string_view kVoskLibrary = "libvosk.so";
inline constexpr std::string_view kOnnxRuntimeLibrary = "libonnxruntime.so";
inline constexpr std::string_view kSherpaLibrary = "libsherpa-onnx-c-api.so";

std::filesystem::path speech_dir();      // voz
std::filesystem::path vosk_lib_dir();    // voz/lib
std::filesystem::path vosk_lib_path();   // voz/lib/libvosk.so
std::filesystem::path vosk_model_dir();  // voz/modelo
std::filesystem::path voices_dir();      // voces
std::filesystem::path engine_dir();      // voces/motor
// voces/{id}; `id` is always one of the known voice ids, taken as one component.
std::filesystem::path voice_dir(std::string_view id);

// Regular file (links followed).
bool is_file(const std::filesystem::path& p);
// Directory (links followed).
bool is_folder(const std::filesystem::path& p);

// Marks a model folder the recogniser library could not load.
inline constexpr std::string_view kModelUnloadable = ".no-carga";

// Whether a folder holds a whole component, wherever it stands.
bool vosk_model_complete(const std::filesystem::path& dir);
bool engine_complete(const std::filesystem::path& dir);
bool voice_complete(const std::filesystem::path& dir, std::string_view id);

// The model must also not be one the library failed to load.
bool vosk_installed();
bool engine_installed();
bool voice_installed(std::string_view id);

}  // namespace brisel::speech
