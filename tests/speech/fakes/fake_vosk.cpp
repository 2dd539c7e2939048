// A stand-in for the recogniser library: the same C functions, recording their
// calls. FAKE_VOSK_MODEL_NULL and FAKE_VOSK_GRM_NULL make creation fail.
#include <string>

#include "fake_engine_log.h"

namespace {
// What the program holds as a recogniser handle. `fed` adds up the bytes of the accept calls, and
// `result` lives here so that the pointer final_result returns stays valid until the next
// final_result or the free.
struct Recognizer {
  bool grammar = false;
  unsigned long fed = 0;
  std::string result;
};
// Stands for the model by its address alone, which the constructors compare to spot a wrong
// handle.
int model_token = 0;
}  // namespace

extern "C" {

void vosk_set_log_level(int level) { fake_log("set_log_level " + std::to_string(level)); }

void* vosk_model_new(const char* path) {
  fake_log(std::string("model_new ") + path);
  return fake_flag("FAKE_VOSK_MODEL_NULL") ? nullptr : &model_token;
}

void* vosk_recognizer_new(void* model, float rate) {
  fake_log("recognizer_new " + std::to_string(static_cast<int>(rate)) + (model == &model_token ? "" : " bad-model"));
  return new Recognizer{};
}

void* vosk_recognizer_new_grm(void* model, float rate, const char* grammar) {
  fake_log("recognizer_new_grm " + std::to_string(static_cast<int>(rate)) + " " + grammar +
           (model == &model_token ? "" : " bad-model"));
  if (fake_flag("FAKE_VOSK_GRM_NULL")) return nullptr;
  return new Recognizer{true, 0, {}};
}

int vosk_recognizer_accept_waveform(void* recognizer, const char*, int length) {
  fake_log("accept " + std::to_string(length));
  static_cast<Recognizer*>(recognizer)->fed += static_cast<unsigned long>(length);
  // 0 means the utterance goes on, so the caller keeps feeding.
  return 0;
}

const char* vosk_recognizer_final_result(void* recognizer) {
  auto* r = static_cast<Recognizer*>(recognizer);
  fake_log("final_result");
  // A grammar recogniser fed 3200 and 3200 bytes gives {"text": "orden 6400"}; the count is not
  // reset.
  r->result = std::string("{\"text\": \"") + (r->grammar ? "orden" : "libre") + " " + std::to_string(r->fed) + "\"}";
  return r->result.c_str();
}

void vosk_recognizer_free(void* recognizer) {
  fake_log("recognizer_free");
  delete static_cast<Recognizer*>(recognizer);
}

}  // extern "C"
