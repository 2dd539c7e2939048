/*
 * Checks how the sound outputs are listed, first on fixed JSON texts through parse_sinks and then
 * through the program's own audio_outputs command. For the second part a private PulseAudio server
 * with two null sinks runs in a temporary folder, and PULSE_SERVER points the command at it. Where
 * no server answers, the list must come back empty and not as an error.
 */
#include "speech/system_voice/audio_outputs.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/dispatcher.h"
#include "platform/fake/fake_host.h"
#include "platform/temp_dir.h"

namespace brisel {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempDir;

TEST(AudioOutputs, ReadsTheSinksOfTheSoundServer) {
  using List = std::vector<AudioOutput>;
  struct Case {
    std::string_view json;
    List outputs;
  };
  // The numeric index becomes a text id, and an empty description falls back to the name, so sink
  // 2 is listed as "hdmi". Text that is not a JSON array gives an empty list.
  const Case cases[] = {
      {R"([{"index":71,"name":"alsa_output.usb","description":"Altavoces externos"},{"index":2,"name":"hdmi","description":""}])",
       List{{"71", "Altavoces externos"}, {"2", "hdmi"}}},
      // Entries without a usable index are skipped; a sink with no names keeps an empty one.
      {R"([{"name":"sin índice"},{"index":-1,"name":"x"},{"index":"3","name":"y"},7,{"index":4}])", List{{"4", ""}}},
      {"Connection failure: Connection refused", List{}},
      {"{}", List{}},
      {"", List{}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_sinks(c.json), c.outputs) << c.json;
}

Json outputs_now() {
  FakeHost host;
  App app{host};
  std::optional<Reply> reply;
  Call call{.command = "audio_outputs", .args = Json::object(), .raw = {}, .window = "main",
            .answer = [&](Reply r) { reply = std::move(r); }};
  // The reply is read right after this call, so the command has to answer before the handler
  // returns.
  EXPECT_TRUE(invoke_handler(app, call));
  EXPECT_TRUE(reply && !reply->is_error());
  return reply && !reply->is_error() ? reply->json() : Json();
}

// A PulseAudio server of the test's own with two null sinks.
class PrivateSoundServer {
 public:
  explicit PrivateSoundServer(const fs::path& dir) : socket_(dir / "native") {
    gchar* program = g_find_program_in_path("pulseaudio");
    // Leaves process_ null, which makes running() false and the destructor do nothing.
    if (!program) return;
    std::string socket_arg = "module-native-protocol-unix auth-anonymous=1 socket=" + socket_.string();
    // With -n the default script is not loaded, so the two null sinks are the first ones and get
    // the indexes 0 and 1 that the test expects.
    const char* argv[] = {program, "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
                          "--use-pid-file=no", "-L", socket_arg.c_str(),
                          "-L", "module-null-sink sink_name=brisel_a sink_properties=\"device.description='Altavoces de prueba'\"",
                          "-L", "module-null-sink sink_name=brisel_b sink_properties=device.description=Auriculares",
                          nullptr};
    GSubprocessLauncher* launcher = g_subprocess_launcher_new(
        GSubprocessFlags(G_SUBPROCESS_FLAGS_STDOUT_SILENCE | G_SUBPROCESS_FLAGS_STDERR_SILENCE));
    // HOME and the runtime path lie in the test's folder, which keeps this server apart from one
    // the user may be running.
    g_subprocess_launcher_setenv(launcher, "HOME", dir.c_str(), TRUE);
    g_subprocess_launcher_setenv(launcher, "PULSE_RUNTIME_PATH", dir.c_str(), TRUE);
    process_ = g_subprocess_launcher_spawnv(launcher, argv, nullptr);
    g_object_unref(launcher);
    g_free(program);
    // The socket's appearance is the sign that clients can connect; the wait is at most 400 times
    // 25 ms, about 10 seconds.
    for (int i = 0; process_ && i < 400 && !fs::exists(socket_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ~PrivateSoundServer() {
    if (!process_) return;
    g_subprocess_force_exit(process_);
    // Waits for the killed server to be gone before its folder is deleted.
    g_subprocess_wait(process_, nullptr, nullptr);
    g_object_unref(process_);
  }
  bool running() const { return process_ && fs::exists(socket_); }
  std::string address() const { return "unix:" + socket_.string(); }

 private:
  fs::path socket_;
  GSubprocess* process_ = nullptr;
};

TEST(AudioOutputs, ListsTheNullSinksOfARunningServer) {
  TempDir dir;
  // Declared after the folder and so destroyed before it.
  PrivateSoundServer server(dir.path);
  ASSERT_TRUE(server.running()) << "pulseaudio (Debian package pulseaudio) did not start";
  ScopedEnv address{"PULSE_SERVER", server.address()};
  Json expected = Json::array({{{"id", "0"}, {"name", "Altavoces de prueba"}}, {{"id", "1"}, {"name", "Auriculares"}}});
  EXPECT_EQ(outputs_now(), expected);
  // Compares the text too, because Json equality might not reveal a changed key order.
  EXPECT_EQ(to_text(outputs_now()[0]), R"({"id":"0","name":"Altavoces de prueba"})");
}

TEST(AudioOutputs, NoServerGivesAnEmptyList) {
  TempDir dir;
  ScopedEnv address{"PULSE_SERVER", "unix:" + (dir.path / "nobody").string()};
  // Autospawn is turned off, as the client library could otherwise start a server of its own and
  // the list would not be empty.
  ScopedEnv no_autospawn{"PULSE_CLIENTCONFIG", (dir.path / "client.conf").string()};
  testing::write_text(dir.path / "client.conf", "autospawn = no\n");
  EXPECT_EQ(outputs_now(), Json::array());
  TempDir empty;
  // With an empty folder as PATH no helper program can be found there, and the answer must still
  // be an empty list.
  ScopedEnv path{"PATH", empty.path.string()};
  EXPECT_EQ(outputs_now(), Json::array());
}

}  // namespace
}  // namespace brisel
