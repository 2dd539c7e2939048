#pragma once
// A private data folder, a loopback download server and the stand-in engine
// libraries, for scenarios that install and run the speech engines. A loaded
// engine library stays in the process, so every scenario runs in a process of
// its own (IN_OWN_PROCESS).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/dispatcher.h"
#include "app/test_services.h"
#include "net/loopback_server.h"
#include "platform/fake/fake_host.h"
#include "speech/download/archive_fixtures.h"
#include "speech/download/download.h"
#include "speech/download/sources.h"

namespace brisel::testing {

// Runs `body` in a child process, whose failures print as they happen; the
// test fails unless the child ends with every expectation met.
inline void run_in_own_process(const std::function<void()>& body) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int status = 0;
    try {
      body();
      status = ::testing::Test::HasFailure() ? 1 : 0;
    } catch (const std::exception& e) {
      std::printf("scenario threw: %s\n", e.what());
      status = 2;
    }
    std::fflush(stdout);
    std::_Exit(status);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the scenario's process failed (see above)";
}

#define IN_OWN_PROCESS(body) ::brisel::testing::run_in_own_process([&] body)

inline ByteVec fake_engine(std::string_view file) {
  return read_bytes(std::filesystem::path(BRISEL_FAKE_ENGINES_DIR) / file);
}

// Bytes that do not compress, so an archive holding them stays large.
inline std::string noise(std::size_t n) {
  std::string out(n, '\0');
  std::uint32_t x = 2463534242u;
  for (char& c : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x);
  }
  return out;
}

inline std::string as_text(const ByteVec& b) { return std::string(b.begin(), b.end()); }

inline std::string digest_of(const ByteVec& b) { return speech::sha256_hex(b); }

struct EngineScenario {
  TempDir home;
  ScopedEnv data{"XDG_DATA_HOME", (home.path / "data").string()};
  ScopedEnv log{"BRISEL_FAKE_ENGINE_LOG", (home.path / "calls.log").string()};
  LoopbackServer server;
  FakeHost host;
  App app{host};
  speech::SpeechSources sources;

  EngineScenario() { app.services = services_in(host, home.path / "store"); }
  // The engines' state and the install claims the commands work on.
  Services& services() { return *app.services; }

  // The calls the stand-in libraries recorded, in order.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    std::ifstream in(home.path / "calls.log");
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  void forget_calls() { std::filesystem::remove(home.path / "calls.log"); }

  std::vector<std::pair<std::string, Json>> events_named(std::string_view name) const {
    std::vector<std::pair<std::string, Json>> out;
    for (const auto& e : host.emitted)
      if (e.first == name) out.push_back(e);
    return out;
  }

  // Answers the next download with `bytes`.
  void serve(const ByteVec& bytes) { server.answer(ScriptedAnswer{ScriptedAnswer::Kind::Respond, 200, as_text(bytes), {}, {}}); }

  Reply run(std::string command, Json args = Json::object()) {
    std::optional<Reply> reply;
    Call call{.command = std::move(command), .args = std::move(args), .raw = {}, .window = "main",
              .answer = [&reply](Reply r) { reply = std::move(r); }};
    EXPECT_TRUE(invoke_handler(app, call));
    return reply ? std::move(*reply) : Reply::error("no answer");
  }
};

}  // namespace brisel::testing
