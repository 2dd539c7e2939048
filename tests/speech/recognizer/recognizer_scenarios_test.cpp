// The offline recogniser against the stand-in library, installed from the
// loopback server; each scenario in its own process.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "ipc/result.h"
#include "speech/engine_fixture.h"
#include "speech/folders.h"
#include "speech/recognizer/install.h"

namespace brisel {
namespace {

using testing::EngineScenario;
using testing::ZipEntry;

// Little-endian whatever the host's byte order, as RIFF wants it: 22050 is 0x5622 and gives the
// bytes 22 56 00 00.
std::string u32(std::uint32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (8 * i));
  return out;
}

// A recording of `pcm_bytes` bytes at `rate`, with an odd LIST chunk first.
std::string recording(std::uint32_t rate, std::size_t pcm_bytes) {
  // The LIST body has 3 bytes, so a pad byte follows that its size does not count; a reader that
  // forgets it looks for the next chunk one byte early. The literals with zero bytes carry an
  // explicit length, since a plain conversion would stop at the first zero. The format is PCM, one
  // channel, 16 bits, hence rate * 2 bytes a second.
  std::string chunks = "LIST" + u32(3) + "abc" + std::string(1, '\0') + "fmt " + u32(16) +
                       std::string("\x01\x00\x01\x00", 4) + u32(rate) + u32(rate * 2) +
                       std::string("\x02\x00\x10\x00", 4) + "data" + u32(static_cast<std::uint32_t>(pcm_bytes)) +
                       std::string(pcm_bytes, '\x01');
  // The RIFF size covers the WAVE tag and the chunks but not the first 8 bytes: with 10 bytes of
  // samples the chunks take 54, the field says 58 and the whole recording has 66.
  return "RIFF" + u32(static_cast<std::uint32_t>(chunks.size() + 4)) + "WAVE" + chunks;
}

// Holds the two archives beside the digests registered for them, so a test that swaps an archive
// must also set its new digest, unless a mismatch is what it wants.
struct Recogniser : EngineScenario {
  testing::ByteVec library_zip, model_zip;

  explicit Recogniser(std::string_view library_file = "libvosk.so") {
    // The noise is stored uncompressed, which keeps this archive above 600000 bytes. The progress
    // check below expects one "lib" event for it and none for the download of the tiny model
    // archive.
    library_zip = testing::make_zip({
        {"vosk-linux-x86_64-0.3.42/", "", ZipEntry::Kind::Folder},
        {"vosk-linux-x86_64-0.3.42/libvosk.so", testing::as_text(testing::fake_engine(library_file))},
        {"vosk-linux-x86_64-0.3.42/vosk_api.h", "/* header */"},
        {"vosk-linux-x86_64-0.3.42/pad.bin", testing::noise(600000), ZipEntry::Kind::File, ZIP_CM_STORE},
    });
    // am/final.mdl is the file without which an install counts as incomplete.
    model_zip = testing::make_zip({
        {"vosk-model-small-es-0.42/am/final.mdl", "model"},
        {"vosk-model-small-es-0.42/conf/model.conf", "--sample-frequency=16000"},
    });
    sources.vosk_library = {server.base() + "/vosk-lib.zip", testing::digest_of(library_zip)};
    sources.vosk_model = {server.base() + "/vosk-model.zip", testing::digest_of(model_zip)};
  }

  // Serves both archives anew on each call, library first, so a test can install repeatedly; two
  // calls make four requests.
  Result<void> install() {
    serve(library_zip);
    serve(model_zip);
    return vosk::install_vosk(host, services().install_claims, sources);
  }

  Reply recognize(const std::string& wav, std::optional<std::string> grammar = {}) {
    Json args{{"wav", Json::array()}};
    // Going through unsigned char gives numbers from 0 to 255; with a signed char the byte 0xFF
    // would be sent as -1.
    for (unsigned char c : wav) args["wav"].push_back(c);
    // Without a grammar the key is left out altogether, not sent as null.
    if (grammar) args["grammar"] = *grammar;
    return run("vosk_recognize", args);
  }
};

TEST(RecogniserScenario, BeforeAnyInstallItIsMissing) {
  IN_OWN_PROCESS({
    Recogniser s;
    EXPECT_EQ(s.run("vosk_status").json(), (Json{{"installed", false}, {"supported", true}}));
    EXPECT_EQ(s.recognize(recording(16000, 10)).error_text(), "VOSK_MISSING");
    EXPECT_EQ(s.run("vosk_preload").error_text(), "VOSK_MISSING");
    EXPECT_TRUE(s.calls().empty());
  });
}

TEST(RecogniserScenario, InstallsThenRecognisesWithAndWithoutTheGrammar) {
  // The 20000 bytes of samples are fed as 8000, 8000 and 4000, once to a free recogniser and once
  // to one with the grammar, each freed before the next step. In the empty recording the rate is
  // patched in at offset 24: 12 bytes of RIFF header, 8 of chunk header, then 4 of format and
  // channel count. Its data chunk has size 0, so no accept call may appear.
  IN_OWN_PROCESS({
    Recogniser s;
    auto installed = s.install();
    ASSERT_TRUE(installed) << installed.error();
    EXPECT_TRUE(std::filesystem::is_regular_file(speech::vosk_lib_dir() / "libvosk.so"));
    EXPECT_TRUE(std::filesystem::is_regular_file(speech::vosk_model_dir() / "conf" / "model.conf"));
    auto progress = s.events_named("vosk-progress");
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0].second["stage"], "lib");
    EXPECT_EQ(progress[0].second["total"], s.library_zip.size());
    EXPECT_EQ(progress[1].second, (Json{{"stage", "unzip"}, {"done", 0}, {"total", 0}}));
    EXPECT_EQ(s.host.emitted_text.back(), (std::pair<std::string, std::string>{"vosk-progress", R"({"stage":"unzip","done":0,"total":0})"}));
    EXPECT_EQ(s.run("vosk_status").json(), (Json{{"installed", true}, {"supported", true}}));

    Reply reply = s.recognize(recording(22050, 20000), R"(["abrí", "notas", "[unk]"])");
    ASSERT_FALSE(reply.is_error()) << reply.error_text();
    EXPECT_EQ(reply.json(), (Json{{"free", "libre 20000"}, {"orders", "orden 20000"}}));
    const std::string model = "model_new " + speech::vosk_model_dir().string();
    EXPECT_EQ(s.calls(), (std::vector<std::string>{
                             "set_log_level -1", model, "recognizer_new 22050", "accept 8000", "accept 8000",
                             "accept 4000", "final_result", "recognizer_free",
                             R"(recognizer_new_grm 22050 ["abrí", "notas", "[unk]"])", "accept 8000", "accept 8000",
                             "accept 4000", "final_result", "recognizer_free"}));

    // Loaded once per process; no audio means no feeding; no grammar, no second pass.
    s.forget_calls();
    std::string empty = "RIFF" + u32(36) + "WAVEfmt " + u32(16) + std::string(16, '\0') + "data" + u32(0);
    std::memcpy(empty.data() + 24, u32(16000).data(), 4);
    reply = s.recognize(empty);
    ASSERT_FALSE(reply.is_error()) << reply.error_text();
    EXPECT_EQ(reply.json(), (Json{{"free", "libre 0"}, {"orders", ""}}));
    EXPECT_EQ(s.calls(), (std::vector<std::string>{"recognizer_new 16000", "final_result", "recognizer_free"}));
    EXPECT_EQ(s.recognize("RIFF").error_text(), "Voz: audio inválido");
  });
}

TEST(RecogniserScenario, ARejectedGrammarStillAnswersTheFreeText) {
  IN_OWN_PROCESS({
    Recogniser s;
    ASSERT_TRUE(s.install());
    testing::ScopedEnv refuse("FAKE_VOSK_GRM_NULL", "1");
    Reply reply = s.recognize(recording(16000, 100), R"(["x"])");
    ASSERT_FALSE(reply.is_error()) << reply.error_text();
    EXPECT_EQ(reply.json(), (Json{{"free", "libre 100"}, {"orders", ""}}));
  });
}

TEST(RecogniserScenario, LoadFailuresAreReported) {
  // The variable is set for the inner block alone, so the later preload can succeed. After the
  // failed load the second preload answers VOSK_MISSING instead of trying the same model again,
  // and a new install clears that state.
  IN_OWN_PROCESS({
    Recogniser s;
    ASSERT_TRUE(s.install());
    {
      testing::ScopedEnv refuse("FAKE_VOSK_MODEL_NULL", "1");
      EXPECT_EQ(s.run("vosk_preload").error_text(), "Voz: no se pudo cargar el modelo");
    }
    // A model the library cannot load is offered for download again.
    EXPECT_EQ(s.run("vosk_status").json()["installed"], false);
    EXPECT_EQ(s.run("vosk_preload").error_text(), "VOSK_MISSING");
    ASSERT_TRUE(s.install());
    EXPECT_EQ(s.run("vosk_status").json()["installed"], true);
    EXPECT_TRUE(s.run("vosk_preload").json().is_null());
  });
  // Each of these cases has its own process because a loaded library is kept for the life of the
  // process.
  IN_OWN_PROCESS({
    Recogniser s("libonnxruntime.so");  // loads, but has none of the functions
    ASSERT_TRUE(s.install());
    std::string error = s.run("vosk_preload").error_text();
    EXPECT_NE(error.find("undefined symbol: vosk_model_new"), std::string::npos) << error;
  });
  // The file is overwritten after the install, so the download's digest check has already passed
  // and the damage shows up at load time.
  IN_OWN_PROCESS({
    Recogniser s;
    ASSERT_TRUE(s.install());
    testing::write_text(speech::vosk_lib_path(), "not a library");
    std::string error = s.run("vosk_preload").error_text();
    EXPECT_TRUE(error.starts_with("Voz: ")) << error;
  });
}

// Whether a file of that name stands anywhere below `dir`.
bool holds_file(const std::filesystem::path& dir, std::string_view name) {
  // The folder may not exist yet and changes while another process unpacks into it, so errors are
  // collected instead of thrown. An error ends the walk and counts as not found; the polling
  // caller simply asks again.
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename() == name) return true;
  return false;
}

std::vector<std::string> names_in(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  // Lists the top level alone and throws when the folder is missing.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) out.push_back(entry.path().filename().string());
  // Directory order is unspecified, so the names are sorted before they are compared with a fixed
  // list.
  std::ranges::sort(out);
  return out;
}

// An install killed while it unpacks the model leaves the earlier install, or
// none, never a partial one that passes for installed; the next install cleans
// up after it.
TEST(RecogniserScenario, AnInstallKilledWhileUnpackingNeverPassesForInstalled) {
  for (bool installed_before : {false, true}) {
    IN_OWN_PROCESS({
      Recogniser s;
      if (installed_before) {
        // This install writes "model" into the main file while the one killed later carries "new
        // model", so the content tells which of them is in place.
        ASSERT_TRUE(s.install());
      }
      // The main file comes first and a large one after it: killed during the
      // large one, the model's main file is already out.
      testing::ByteVec model_zip = testing::make_zip({
          {"vosk-model-small-es-0.42/am/final.mdl", "new model"},
          {"vosk-model-small-es-0.42/big.bin", testing::noise(48 << 20), ZipEntry::Kind::File, ZIP_CM_STORE},
      });
      const std::string data_home = s.home.path / "data";
      bool killed = false;
      for (int attempt = 0; attempt < 5 && !killed; ++attempt) {
        // The child may finish before the signal reaches it, so up to five attempts are made until
        // one is really cut off.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          // A fresh process with its own server, installing into the same data folder.
          Recogniser installer;
          std::filesystem::remove_all(installer.home.path);  // nothing of it is used: a kill leaves nothing behind
          // Sends the child's install to the folder that the parent polls and checks afterwards.
          testing::ScopedEnv same("XDG_DATA_HOME", data_home);
          // The local archive replaces the member one, so its digest is set by hand and both
          // archives are served here; install() would serve the small model instead.
          installer.sources.vosk_model.sha256 = testing::digest_of(model_zip);
          installer.serve(installer.library_zip);
          installer.serve(model_zip);
          auto installed = vosk::install_vosk(installer.host, installer.services().install_claims, installer.sources);
          // Leaves without running destructors or returning into the test runner, which the fork
          // has copied. Any normal exit, good or bad, counts as not killed in the parent.
          std::_Exit(installed ? 0 : 1);
        }
        // Polls every 50 microseconds, 200000 times at most, so at least 10 seconds pass before it
        // gives up. Once big.bin shows up there are up to 48 MiB left to write, which is the
        // window for the kill.
        for (int i = 0; i < 200000 && !holds_file(speech::speech_dir(), "big.bin"); ++i) ::usleep(50);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that had already exited stays a zombie until waitpid, so the signal did no harm
        // and this is false.
        killed = WIFSIGNALED(status);
        if (!killed) {
          std::error_code ignored;
          // The child got to its end and may have left a complete install, so the folder is wiped
          // and the starting state rebuilt before the next attempt.
          std::filesystem::remove_all(speech::speech_dir(), ignored);
          if (installed_before) {
            ASSERT_TRUE(s.install());
          }
        }
      }
      ASSERT_TRUE(killed) << "every install ended before it could be killed";
      EXPECT_EQ(s.run("vosk_status").json()["installed"], installed_before);
      if (installed_before) {
        // Still the old content, so the unfinished unpacking did not touch the model in use.
        EXPECT_EQ(testing::read_text(speech::vosk_model_dir() / "am" / "final.mdl"), "model");
      }

      ASSERT_TRUE(s.install());
      EXPECT_EQ(s.run("vosk_status").json()["installed"], true);
      EXPECT_EQ(names_in(speech::speech_dir()), (std::vector<std::string>{"lib", "modelo"}));
    });
  }
}

TEST(RecogniserScenario, FailedDownloadsWriteNothing) {
  // Flipping one bit keeps the length, so just the digest can reveal the change. The library
  // archive is intact, yet not even its folder may exist: nothing is unpacked until both downloads
  // have passed. With an empty digest the install is refused before any request, so the count
  // stays at the 2 from the first try.
  IN_OWN_PROCESS({
    Recogniser s;
    s.serve(s.library_zip);
    testing::ByteVec altered = s.model_zip;
    altered[altered.size() / 2] ^= 1;
    s.serve(altered);
    auto result = vosk::install_vosk(s.host, s.services().install_claims, s.sources);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), speech::kDigestMismatch);
    EXPECT_FALSE(std::filesystem::exists(speech::speech_dir()));

    s.sources.vosk_model.sha256.clear();
    result = vosk::install_vosk(s.host, s.services().install_claims, s.sources);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), speech::kDigestNotSet);
    EXPECT_EQ(s.server.requests().size(), 2u);  // none for the refused install
  });
}

TEST(RecogniserScenario, InstallingTwiceDownloadsBothAgain) {
  // The stray file must be gone after the second install, which shows that the model folder is
  // replaced and not unpacked over.
  IN_OWN_PROCESS({
    Recogniser s;
    ASSERT_TRUE(s.install());
    testing::write_text(speech::vosk_model_dir() / "stale.txt", "old");
    ASSERT_TRUE(s.install());
    EXPECT_EQ(s.server.requests().size(), 4u);
    EXPECT_FALSE(std::filesystem::exists(speech::vosk_model_dir() / "stale.txt"));
    EXPECT_TRUE(speech::vosk_installed());
  });
}

TEST(RecogniserScenario, AModelWithoutItsMainFileIsAnIncompleteInstall) {
  // The digest is renewed for the changed archive, so the download passes and the failure comes
  // from the missing am/final.mdl.
  IN_OWN_PROCESS({
    Recogniser s;
    s.model_zip = testing::make_zip({{"vosk-model-small-es-0.42/conf/model.conf", "x"}});
    s.sources.vosk_model.sha256 = testing::digest_of(s.model_zip);
    auto result = s.install();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), "La instalación quedó incompleta.");
  });
}

}  // namespace
}  // namespace brisel
