// The neural voices against the stand-in engine, installed from the loopback
// server; each scenario in its own process.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "ipc/result.h"
#include "speech/download/install_claim.h"
#include "speech/engine_fixture.h"
#include "speech/folders.h"
#include "speech/voices/engine.h"
#include "speech/voices/install.h"
#include "speech/voices/known_voices.h"

namespace brisel {
namespace {

using testing::EngineScenario;
using testing::ScriptedAnswer;
using testing::TarEntry;

// Both ids must be in KNOWN_VOICES: the tests dereference voice_index() for them and look their
// packages up without checking the result.
constexpr std::string_view kDaniela = "es_AR-daniela-high";
constexpr std::string_view kClaude = "es_MX-claude-high";

// Builds the archive for one voice: a single top folder holding a model named after the id, the
// token table and the espeak-ng data. Those three are the paths create_line() expects to find in
// the installed folder. The padding keeps the download large, which the first install test relies
// on for its "voice" progress event; the engine archive has no padding and yields none.
testing::ByteVec voice_package(std::string_view id) {
  const std::string top = "vits-piper-" + std::string(id) + "/";
  return testing::make_tar_bz2({{top, "", TarEntry::Kind::Folder},
                                {top + std::string(id) + ".onnx", "onnx"},
                                {top + "tokens.txt", "a 1"},
                                {top + "espeak-ng-data/phontab", "ph"},
                                {top + "pad.bin", testing::noise(600000)}});
}

// Prepares one process with a server, an engine archive and a package for every known voice, and
// points the inherited sources at them with matching digests. A scenario then changes just the
// part it wants to fail. An archive replaced after construction needs its digest in sources
// renewed too, or the install stops at the digest check and not at the step under test.
struct Voices : EngineScenario {
  // The libraries sit under lib/ inside a versioned top folder, next to a header. After an install
  // the engine folder must hold just the two libraries, directly in it, so this layout also checks
  // that the prefix is dropped and the header left out.
  testing::ByteVec engine = testing::make_tar_bz2({
      {"sherpa-onnx-v1.13.8-linux-x64-shared-lib/lib/libonnxruntime.so",
       testing::as_text(testing::fake_engine("libonnxruntime.so"))},
      {"sherpa-onnx-v1.13.8-linux-x64-shared-lib/lib/libsherpa-onnx-c-api.so",
       testing::as_text(testing::fake_engine("libsherpa-onnx-c-api.so"))},
      {"sherpa-onnx-v1.13.8-linux-x64-shared-lib/include/c-api.h", "/* header */"},
  });
  // Archives by voice id. The transparent comparator lets install() search with a string_view,
  // without building a string first.
  std::map<std::string, testing::ByteVec, std::less<>> packages;

  Voices() {
    // The digest is taken from the member initialized above, so the engine archive has to be
    // complete before this body runs.
    sources.voice_engine = {server.base() + "/engine.tar.bz2", testing::digest_of(engine)};
    // The id and ".tar.bz2" are appended to this prefix: for kClaude the server sees
    // /tts-models/vits-piper-es_MX-claude-high.tar.bz2.
    sources.voice_url_prefix = server.base() + "/tts-models/vits-piper-";
    // voice_sha256 runs parallel to KNOWN_VOICES, so one index has to serve both the id and its
    // digest.
    for (std::size_t i = 0; i < voices::KNOWN_VOICES.size(); ++i) {
      auto& package = packages[std::string(voices::KNOWN_VOICES[i])];
      package = voice_package(voices::KNOWN_VOICES[i]);
      sources.voice_sha256[i] = testing::digest_of(package);
    }
  }

  // Queues the answers in the order the installer asks for them, engine first and voice second,
  // then installs. The id must be a key of packages, since the result of find() is used directly.
  Result<void> install(std::string_view id) {
    // With the engine already in place the installer asks for the voice alone; queuing the engine
    // anyway would hand its archive to the voice request, and the digest would not match.
    if (!speech::engine_installed()) serve(engine);
    serve(packages.find(id)->second);
    return voices::install_voice(host, services().install_claims, id, sources);
  }

  // Sends a speak request for "hola". Keys in extra win over the defaults because update()
  // replaces them, so a test can pass another "text" as well as add "speed" or "speaker".
  Reply speak(std::string_view id, Json extra = Json::object()) {
    Json args{{"id", id}, {"text", "hola"}};
    args.update(extra);
    return run("voices_speak", args);
  }

  std::string create_line(std::string_view id) const {
    const auto dir = speech::voice_dir(id);
    return "create model=" + (dir / (std::string(id) + ".onnx")).string() + " tokens=" + (dir / "tokens.txt").string() +
           " data=" + (dir / "espeak-ng-data").string() + " threads=2";
  }
};

// Ids are compared exactly, so a change of case is enough to be refused. Install and remove answer
// with a text for the user, while preload and speak answer VOICE_MISSING, the same code as for a
// known voice that is not installed. "motor" is a real folder beside the voices once an engine is
// installed, yet it must not pass as a voice. No event and no request may result from these calls.
TEST(VoiceScenario, UnknownIdsAreRefusedBeforeAnyWork) {
  IN_OWN_PROCESS({
    Voices s;
    EXPECT_EQ(s.run("voices_install", {{"id", "ES_AR-daniela-high"}}).error_text(), "Voz desconocida");
    EXPECT_EQ(s.run("voices_remove", {{"id", "../voz"}}).error_text(), "Voz desconocida");
    EXPECT_EQ(s.run("voices_preload", {{"id", "../voz"}}).error_text(), "VOICE_MISSING");
    EXPECT_EQ(s.speak("motor").error_text(), "VOICE_MISSING");
    EXPECT_EQ(s.speak(kDaniela).error_text(), "VOICE_MISSING");  // known, not installed
    EXPECT_TRUE(s.host.emitted.empty());
    EXPECT_TRUE(s.server.requests().empty());
  });
}

// Checks the order of a first install through the server's request list: engine, then voice. The
// second install adds one request, making three in all. Status is compared twice, once as a value
// and once as text, because the text also fixes the order of the keys. Removing one of the two
// libraries is enough to turn "engine" false, while the voices still count as installed.
TEST(VoiceScenario, TheFirstInstallFetchesTheEngineThenTheVoice) {
  IN_OWN_PROCESS({
    Voices s;
    auto first = s.install(kClaude);
    ASSERT_TRUE(first) << first.error();
    std::vector<std::string> stages;
    for (const auto& [name, payload] : s.events_named("voices-progress")) {
      // Engine and voice are installed by one call, so every progress event has to carry the id of
      // the requested voice.
      EXPECT_EQ(payload["id"].get<std::string>(), kClaude);
      stages.push_back(payload["stage"].get<std::string>());
    }
    EXPECT_EQ(stages, (std::vector<std::string>{"voice", "unpack"}));  // the engine is too small for an event
    EXPECT_EQ(s.host.emitted_text.back().second, R"({"id":"es_MX-claude-high","stage":"unpack","done":0,"total":0})");
    EXPECT_EQ(testing::tree_of(speech::engine_dir()),
              (std::vector<std::string>{"libonnxruntime.so", "libsherpa-onnx-c-api.so"}));
    EXPECT_EQ(s.server.requests().at(0).target, "/engine.tar.bz2");
    EXPECT_EQ(s.server.requests().at(1).target, "/tts-models/vits-piper-es_MX-claude-high.tar.bz2");

    ASSERT_TRUE(s.install(kDaniela));
    EXPECT_EQ(s.server.requests().size(), 3u);  // no second engine download
    EXPECT_EQ(s.run("voices_status").json(),
              (Json{{"supported", true}, {"engine", true}, {"installed", {kDaniela, kClaude}}}));
    EXPECT_EQ(to_text(s.run("voices_status").in_order()),
              R"({"supported":true,"engine":true,"installed":["es_AR-daniela-high","es_MX-claude-high"]})");
    std::filesystem::remove(speech::engine_dir() / "libonnxruntime.so");
    EXPECT_EQ(s.run("voices_status").json(),
              (Json{{"supported", true}, {"engine", false}, {"installed", {kDaniela, kClaude}}}));
  });
}

// The text holds a zero byte, which must be dropped and not end the string: the engine receives
// "hola". The size is 44 header bytes plus 1000 samples of 2 bytes, 2044. The samples cover a
// value above 1, one at -1 and one that is not a number. Speeds are held between 0.60 and 1.60, so
// 3.0 becomes 1.60 and 0.1 becomes 0.60. The single create line shows that the loaded voice is
// reused, and each generated audio is released before the next request.
TEST(VoiceScenario, SpeaksAWavWithTheSpeedLimitedAndSpeakerZeroByDefault) {
  IN_OWN_PROCESS({
    Voices s;
    ASSERT_TRUE(s.install(kDaniela));
    Reply plain = s.speak(kDaniela, {{"text", std::string("ho\0la", 5)}});
    ASSERT_FALSE(plain.is_error()) << plain.error_text();
    const Bytes& wav = std::get<Bytes>(plain.body);
    ASSERT_EQ(wav.size(), 2044u);
    EXPECT_EQ(wav[24] | wav[25] << 8, 22050);
    EXPECT_EQ(wav[44] | wav[45] << 8, 32767);                       // 1.5
    EXPECT_EQ(static_cast<std::int16_t>(wav[46] | wav[47] << 8), -32767);  // -1.0
    EXPECT_EQ(wav[48] | wav[49] << 8, 0);                            // not a number
    EXPECT_FALSE(s.speak(kDaniela, {{"speed", 3.0}, {"speaker", 4}}).is_error());
    EXPECT_FALSE(s.speak(kDaniela, {{"speed", 0.1}}).is_error());
    EXPECT_EQ(s.calls(), (std::vector<std::string>{
                             s.create_line(kDaniela), "generate 1 text=hola speaker=0 speed=1.00", "destroy_audio",
                             "generate 1 text=hola speaker=4 speed=1.60", "destroy_audio",
                             "generate 1 text=hola speaker=0 speed=0.60", "destroy_audio"}));
  });
}

// The old voice is destroyed before the new one is created, so two models are never in memory
// together. The number in the log counts successful creations: the refused one uses none, and the
// voice loaded after it is 3. Because "destroy 2" comes before the refused creation, nothing is
// loaded at that point, and the next request has to create the voice again and not use a stale
// handle.
TEST(VoiceScenario, AnotherVoiceReplacesTheLoadedOne) {
  IN_OWN_PROCESS({
    Voices s;
    ASSERT_TRUE(s.install(kDaniela));
    ASSERT_TRUE(s.install(kClaude));
    EXPECT_TRUE(s.run("voices_preload", {{"id", kDaniela}}).json().is_null());
    EXPECT_FALSE(s.speak(kClaude).is_error());
    EXPECT_EQ(s.calls(), (std::vector<std::string>{s.create_line(kDaniela), "destroy 1", s.create_line(kClaude),
                                                   "generate 2 text=hola speaker=0 speed=1.00", "destroy_audio"}));
    // A failed creation leaves no voice loaded; the next request loads it again.
    s.forget_calls();
    {
      testing::ScopedEnv refuse("FAKE_TTS_CREATE_NULL", "1");
      EXPECT_EQ(s.speak(kDaniela).error_text(), "Voz: no se pudo cargar");
    }
    EXPECT_FALSE(s.speak(kDaniela).is_error());
    EXPECT_EQ(s.calls(), (std::vector<std::string>{"destroy 2", s.create_line(kDaniela), s.create_line(kDaniela),
                                                   "generate 3 text=hola speaker=0 speed=1.00", "destroy_audio"}));
  });
}

// Removal has to release the engine's handle as well as the files, hence the "destroy 1" at the
// end of the log. A second removal of a known id is not silently accepted: it passes on the
// system's error text for the folder that is gone.
TEST(VoiceScenario, RemovingUnloadsTheVoiceAndDeletesItsFolder) {
  IN_OWN_PROCESS({
    Voices s;
    ASSERT_TRUE(s.install(kDaniela));
    ASSERT_TRUE(s.run("voices_preload", {{"id", kDaniela}}).json().is_null());
    EXPECT_TRUE(s.run("voices_remove", {{"id", kDaniela}}).json().is_null());
    EXPECT_FALSE(std::filesystem::exists(speech::voice_dir(kDaniela)));
    EXPECT_EQ(s.calls().back(), "destroy 1");
    EXPECT_EQ(s.run("voices_remove", {{"id", kDaniela}}).error_text(), "No such file or directory");
    EXPECT_EQ(s.speak(kDaniela).error_text(), "VOICE_MISSING");
  });
}

TEST(VoiceScenario, RemovingAVoiceDoesNotWaitForAnotherVoicesSynthesis) {
  IN_OWN_PROCESS({
    Voices s;
    ASSERT_TRUE(s.install(kDaniela));
    ASSERT_TRUE(s.install(kClaude));
    const auto gate = s.home.path / "go";
    testing::ScopedEnv hold("FAKE_TTS_WAIT_FOR", gate.string());
    std::thread speaking([&] { EXPECT_FALSE(s.speak(kDaniela).is_error()); });
    auto generating = [&] {
      // The engine's log is the sole sign that the other thread has got past loading and into the
      // synthesis.
      for (const auto& line : s.calls())
        if (line.starts_with("generate")) return true;
      return false;
    };
    for (int i = 0; i < 1000 && !generating(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(generating());

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(voices::remove_voice(s.services().voices, kClaude));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));  // the synthesis holds 10 s
    EXPECT_FALSE(std::filesystem::exists(speech::voice_dir(kClaude)));
    testing::write_text(gate, "");
    speaking.join();
    EXPECT_TRUE(speech::voice_installed(kDaniela));
  });
}

// Installs that start together: the engine is fetched once, each unpack has
// folders of its own, and a second install of a voice already being installed
// is told so.
TEST(VoiceScenario, InstallsAtTheSameTimeNeitherCollideNorRepeatTheEngine) {
  // The engine has a server of its own, so its first connection tells that the first install holds
  // its claim and is fetching the engine. The 400 ms delay keeps it there while the other two
  // start: kClaude has to share that engine download, and the repeated kDaniela has to be refused
  // at once. Only the engine's URL changes, since the archive and its digest are the same. The
  // final listing of exactly three names shows that no unpack folder is left behind.
  IN_OWN_PROCESS({
    Voices s;
    testing::LoopbackServer engine_server;
    ScriptedAnswer slow_engine = ScriptedAnswer::text(200, testing::as_text(s.engine));
    slow_engine.delay = std::chrono::milliseconds(400);
    engine_server.set_default(slow_engine);
    s.sources.voice_engine.url = engine_server.base() + "/engine.tar.bz2";
    // One package that holds both voices' files, so the answers' order does not matter.
    const testing::ByteVec both = testing::make_tar_bz2({{"v/es_AR-daniela-high.onnx", "a"},
                                                         {"v/es_MX-claude-high.onnx", "b"},
                                                         {"v/tokens.txt", "a 1"},
                                                         {"v/espeak-ng-data/phontab", "ph"}});
    s.server.set_default(ScriptedAnswer::text(200, testing::as_text(both)));
    s.sources.voice_sha256[*voices::voice_index(kDaniela)] = testing::digest_of(both);
    s.sources.voice_sha256[*voices::voice_index(kClaude)] = testing::digest_of(both);

    Result<void> daniela;
    Result<void> claude;
    speech::InstallClaims& claims = s.services().install_claims;
    std::thread first([&] { daniela = voices::install_voice(s.host, claims, kDaniela, s.sources); });
    while (engine_server.connections() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::thread second([&] { claude = voices::install_voice(s.host, claims, kClaude, s.sources); });
    auto again = voices::install_voice(s.host, claims, kDaniela, s.sources);
    first.join();
    second.join();
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error(), speech::kInstallRunning);
    EXPECT_TRUE(daniela) << daniela.error();
    EXPECT_TRUE(claude) << claude.error();
    EXPECT_EQ(engine_server.requests().size(), 1u);
    EXPECT_EQ(testing::tree_of(speech::engine_dir()),
              (std::vector<std::string>{"libonnxruntime.so", "libsherpa-onnx-c-api.so"}));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(speech::voices_dir()))
      names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{"es_AR-daniela-high", "es_MX-claude-high", "motor"}));
  });
}

// The digest is renewed to match the reduced archive, so the download passes its check and the
// failure comes from the test for both libraries. The voice is queued on the server too, which is
// why a count of one request proves that the install stopped before it.
TEST(VoiceScenario, AnEngineMissingALibraryIsAFailedInstall) {
  IN_OWN_PROCESS({
    Voices s;
    s.engine = testing::make_tar_bz2({{"sherpa-onnx-v1.13.8-linux-x64-shared-lib/lib/libonnxruntime.so",
                                       testing::as_text(testing::fake_engine("libonnxruntime.so"))}});
    s.sources.voice_engine.sha256 = testing::digest_of(s.engine);
    auto result = s.install(kDaniela);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), "La instalación del motor de voz quedó incompleta.");
    EXPECT_EQ(s.server.requests().size(), 1u);  // the voice is not fetched
    EXPECT_FALSE(speech::engine_installed());
  });
}

// Three failures, each at a different step. First the package differs from the digest in sources,
// and no voice folder may remain. Then the digest is made to match, so the archive gets through
// and is refused for having no model. Last the digest is emptied, which has to stop the install
// before any request, as the unchanged count shows.
TEST(VoiceScenario, FailedInstallsLeaveTheVoiceOut) {
  IN_OWN_PROCESS({
    Voices s;
    s.serve(s.engine);
    s.serve(testing::make_tar_bz2({{"vits-piper-x/tokens.txt", "only tokens"}}));
    auto mismatch = voices::install_voice(s.host, s.services().install_claims, kDaniela, s.sources);
    ASSERT_FALSE(mismatch);
    EXPECT_EQ(mismatch.error(), speech::kDigestMismatch);
    EXPECT_FALSE(std::filesystem::exists(speech::voice_dir(kDaniela)));

    const std::size_t daniela = *voices::voice_index(kDaniela);
    s.packages[std::string(kDaniela)] = testing::make_tar_bz2({{"vits-piper-x/tokens.txt", "only tokens"}});
    s.sources.voice_sha256[daniela] = testing::digest_of(s.packages[std::string(kDaniela)]);
    auto partial = s.install(kDaniela);
    ASSERT_FALSE(partial);
    EXPECT_EQ(partial.error(), "La instalación de la voz quedó incompleta.");

    s.sources.voice_sha256[daniela].clear();
    const std::size_t before = s.server.requests().size();
    auto unset = voices::install_voice(s.host, s.services().install_claims, kDaniela, s.sources);
    ASSERT_FALSE(unset);
    EXPECT_EQ(unset.error(), speech::kDigestNotSet);
    EXPECT_EQ(s.server.requests().size(), before);
  });
}

}  // namespace
}  // namespace brisel
