// The real engine libraries (from the development packages of tests/speech/real-engines):
// every function the program looks up must resolve, and a bad model folder must
// fail with the program's own text. Each check runs in its own process.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "speech/download/archive_fixtures.h"
#include "speech/engine_fixture.h"
#include "speech/folders.h"
#include "speech/library.h"
#include "speech/recognizer/recognizer.h"
#include "speech/voices/engine.h"
#include "speech/voices/install.h"

namespace brisel {
namespace {

namespace fs = std::filesystem;

// BRISEL_NODE_MODULES is a macro defined outside this source, so where the real libraries are
// looked up is decided when the test is built.
const fs::path kModules = BRISEL_NODE_MODULES;
const fs::path kRealVosk = kModules / "vosk" / "lib" / "linux-x86_64" / "libvosk.so";
// Unlike kRealVosk this is a folder, so a library's file name is appended to it at each use.
const fs::path kRealEngine = kModules / "sherpa-onnx-linux-x64";

// A macro and not a function, because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave just the helper and the test would go on. The argument is expanded twice,
// and the closing semicolon is left to the caller.
#define SKIP_WITHOUT(path)                                                                              \
  if (!fs::exists(path))                                                                              \
  GTEST_SKIP() << "The real engine library " << (path).string()                                       \
               << " is not installed (tests/speech/real-engines: scripts/bootstrap installs it): "         \
                  "symbol check skipped"

// The signature given to find_function is a placeholder: the result is tested and never called
// through, so one type serves for all the names. A failed ASSERT leaves this helper but not its
// caller, whose next steps still run.
void expect_functions(const fs::path& library, std::initializer_list<const char*> names) {
  auto opened = speech::Library::open(library);
  ASSERT_TRUE(opened) << opened.error();
  // EXPECT keeps the loop going, so one run reports each missing name.
  for (const char* name : names)
    EXPECT_TRUE(speech::find_function<void (*)()>(opened->get(), name)) << name << " in " << library;
}

TEST(RealEngines, EveryRecogniserFunctionResolvesAndABadModelFails) {
  SKIP_WITHOUT(kRealVosk);
  // The names are checked on the library's own path, then the same file is linked to where the
  // program looks for it. The model folder has its main file, but filled with plain text, so the
  // failure expected here is the one about the model and not one about the library.
  IN_OWN_PROCESS({
    expect_functions(kRealVosk, {"vosk_set_log_level", "vosk_model_new", "vosk_recognizer_new",
                                 "vosk_recognizer_new_grm", "vosk_recognizer_accept_waveform",
                                 "vosk_recognizer_final_result", "vosk_recognizer_free"});
    testing::EngineScenario s;
    fs::create_directories(speech::vosk_lib_dir());
    fs::create_symlink(kRealVosk, speech::vosk_lib_path());
    fs::create_directories(speech::vosk_model_dir() / "am");
    testing::write_text(speech::vosk_model_dir() / "am" / "final.mdl", "not a model");
    auto loaded = vosk::load_vosk(s.services().vosk);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), "Voz: no se pudo cargar el modelo");
  });
}

TEST(RealEngines, EveryVoiceFunctionResolvesAndABadVoiceFails) {
  SKIP_WITHOUT(kRealEngine / speech::kSherpaLibrary);
  // Both libraries are linked side by side into the engine folder, and the voice gets a model
  // file, a token table and an empty data folder. The expected error text names no cause, so a
  // missing function has to show up in the name check before it.
  IN_OWN_PROCESS({
    expect_functions(kRealEngine / speech::kSherpaLibrary,
                     {"SherpaOnnxCreateOfflineTts", "SherpaOnnxDestroyOfflineTts", "SherpaOnnxOfflineTtsGenerate",
                      "SherpaOnnxDestroyOfflineTtsGeneratedAudio"});
    testing::EngineScenario s;
    fs::create_directories(speech::engine_dir());
    for (std::string_view file : {speech::kOnnxRuntimeLibrary, speech::kSherpaLibrary})
      fs::create_symlink(kRealEngine / file, speech::engine_dir() / file);
    const std::string id = "es_AR-daniela-high";
    fs::create_directories(speech::voice_dir(id) / "espeak-ng-data");
    testing::write_text(speech::voice_dir(id) / (id + ".onnx"), "not a model");
    testing::write_text(speech::voice_dir(id) / "tokens.txt", "a 1\n");
    auto loaded = voices::load_voice(s.services().voices, id);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), "Voz: no se pudo cargar");
  });
}

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators skip no whitespace, so together with binary mode the library images
  // packed below stay byte for byte the same. The empty braces are the end iterator; a file that
  // cannot be opened gives an empty string.
  return {std::istreambuf_iterator<char>(in), {}};
}

// The voice engine's release package holds one top folder with lib/ inside;
// built here from the real libraries, it goes through the program's own
// download, unpack and installed check, and the engine it leaves loads.
TEST(RealEngines, TheEnginePackageLayoutInstallsAWorkingEngine) {
  SKIP_WITHOUT(kRealEngine / speech::kSherpaLibrary);
  // The digests are taken from the archives built here, so they match what the server hands out.
  // An entry such as top + "lib/libonnxruntime.so" must end up as libonnxruntime.so directly in
  // the engine folder, which the exact two-name listing confirms.
  IN_OWN_PROCESS({
    using Kind = testing::TarEntry::Kind;
    const std::string top = "sherpa-onnx-v1.13.8-linux-x64-shared-lib/";
    testing::ByteVec engine = testing::make_tar_bz2({
        {top, "", Kind::Folder},
        {top + "lib/", "", Kind::Folder},
        {top + "lib/libonnxruntime.so", file_text(kRealEngine / speech::kOnnxRuntimeLibrary)},
        {top + "lib/libsherpa-onnx-c-api.so", file_text(kRealEngine / speech::kSherpaLibrary)},
    });
    const std::string id = "es_AR-daniela-high";
    const std::string voice_top = "vits-piper-" + id + "/";
    testing::ByteVec voice = testing::make_tar_bz2({{voice_top + id + ".onnx", "not a model"},
                                                    {voice_top + "tokens.txt", "a 1"},
                                                    {voice_top + "espeak-ng-data/phontab", "ph"}});
    testing::EngineScenario s;
    s.sources.voice_engine = (speech::DownloadSource{s.server.base() + "/engine.tar.bz2", testing::digest_of(engine)});
    s.sources.voice_url_prefix = s.server.base() + "/vits-piper-";
    s.sources.voice_sha256[0] = testing::digest_of(voice);
    s.serve(engine);
    s.serve(voice);

    auto installed = voices::install_voice(s.host, s.services().install_claims, id, s.sources);
    ASSERT_TRUE(installed) << installed.error();
    EXPECT_TRUE(speech::engine_installed());
    EXPECT_EQ(testing::tree_of(speech::engine_dir()),
              (std::vector<std::string>{"libonnxruntime.so", "libsherpa-onnx-c-api.so"}));
    // The real engine opens and resolves; only the stand-in model is refused.
    auto loaded = voices::load_voice(s.services().voices, id);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), "Voz: no se pudo cargar");
  });
}

}  // namespace
}  // namespace brisel
