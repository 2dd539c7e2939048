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
fs::path engine_dir() { return voices_dir() / "motor"; }
fs::path voice_dir(std::string_view id) { return voices_dir() / fs::path(std::string(id)); }

bool is_file(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool is_folder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool vosk_installed() { return is_file(vosk_lib_path()) && is_file(vosk_model_dir() / "am" / "final.mdl"); }

bool engine_installed() {
  return is_file(engine_dir() / kOnnxRuntimeLibrary) && is_file(engine_dir() / kSherpaLibrary);
}

bool voice_installed(std::string_view id) {
  const fs::path dir = voice_dir(id);
  return is_file(dir / (std::string(id) + ".onnx")) && is_file(dir / "tokens.txt") &&
         is_folder(dir / "espeak-ng-data");
}

}  // namespace brisel::speech
