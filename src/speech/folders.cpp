/*
 * Derives each component's path from the application data folder and tests for the files that make
 * it usable. The completeness tests take any folder, so an install can check its staging folder
 * before moving it; the installed tests apply them to the final paths.
 */
#include "speech/folders.h"

#include <string>

#include "platform/paths.h"

namespace brisel::speech {

namespace fs = std::filesystem;

fs::path speech_dir() { return app_data_dir() / "voz"; }
fs::path vosk_lib_dir() { return speech_dir() / "lib"; }
fs::path vosk_lib_path() { return vosk_lib_dir() / kVoskLibrary; }
fs::path vosk_model_dir() { return speech_dir() / "modelo"; }
fs::path voices_dir() { return app_data_dir() / "voces"; }
// Shares its parent with the voice folders, so no voice id may be "motor".
fs::path engine_dir() { return voices_dir() / "motor"; }
fs::path voice_dir(std::string_view id) { return voices_dir() / fs::path(std::string(id)); }

bool is_file(const fs::path& p) {
  // The error code form does not throw: a missing or unreadable path simply counts as no file.
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool is_folder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool vosk_model_complete(const fs::path& dir) { return is_file(dir / "am" / "final.mdl"); }

bool engine_complete(const fs::path& dir) {
  return is_file(dir / kOnnxRuntimeLibrary) && is_file(dir / kSherpaLibrary);
}

bool voice_complete(const fs::path& dir, std::string_view id) {
  return is_file(dir / (std::string(id) + ".onnx")) && is_file(dir / "tokens.txt") &&
         is_folder(dir / "espeak-ng-data");
}

bool vosk_installed() {
  std::error_code ec;
  // The marker is looked up without following links, so even a dangling link by that name marks
  // the model as unloadable.
  return is_file(vosk_lib_path()) && vosk_model_complete(vosk_model_dir()) &&
         !fs::exists(fs::symlink_status(vosk_model_dir() / kModelUnloadable, ec));
}

bool engine_installed() { return engine_complete(engine_dir()); }

bool voice_installed(std::string_view id) { return voice_complete(voice_dir(id), id); }

}  // namespace brisel::speech
