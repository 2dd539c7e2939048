#include "speech/system_voice/system_voice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

// The head of espeak-ng's own list, with the voices that need MBROLA.
constexpr std::string_view kEspeakList =
    "Pty Language       Age/Gender VoiceName          File                 Other Languages\n"
    " 3  es-es           --/F      spanish-mbrola-3   mb/mb-es3            (es 3)\n"
    " 5  es              --/M      Spanish_(Spain)    roa/es               \n"
    " 5  es-419          --/M      Spanish_(Latin_America) roa/es-419           (es-mx 6)(es 6)\n"
    " 7  es-mx           --/M      mexican-mbrola-1   mb/mb-mx1            (es 8)\n";

TEST(SystemVoice, ChoosesTheFirstPreferredLocaleTheListNames) {
  struct Case {
    std::string_view list;
    std::optional<std::string> voice;
  };
  const Case cases[] = {
      // es_MX is spoken by the Latin American voice; the MBROLA one is skipped.
      {kEspeakList, "es-419"},
      // es_AR comes first even when a Mexican voice is listed before it.
      {" 5  es-mx  --/M  Mexicano  roa/es-mx\n 5  es-ar  --/F  Rioplatense voz  roa/es-ar\n", "es-ar"},
      {" 5  es     --/M  Spanish_(Spain)  roa/es\n", std::nullopt},
      {" 5  en-us  --/M  English  gmw/en-US  (en 2)\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(choose_system_voice(c.list), c.voice) << c.list;
  // Plain Spanish (es_ES) is the last choice.
  EXPECT_EQ(choose_system_voice(" 5  es-es  --/M  Castellano  roa/es-es\n"), "es-es");
}

// A stand-in for espeak-ng on PATH: it answers the voice list and records what
// it was asked to say, with its arguments and the chosen output.
struct SpeakerStandIn {
  TempDir dir;
  fs::path said = dir.path / "said.txt";
  ScopedEnv path{"PATH", dir.path.string()};

  SpeakerStandIn() {
    fs::path program = dir.path / "espeak-ng";
    testing::write_text(program,
                        "#!/bin/sh\n"
                        "if [ \"$1\" = --voices ]; then /bin/cat '" + (dir.path / "voices").string() + "'; exit 0; fi\n"
                        "out='" + said.string() + "'\n"
                        "{ for a in \"$@\"; do printf '[%s]' \"$a\"; done; printf '\\nsink=%s\\n' \"${PULSE_SINK-none}\";"
                        " /bin/cat; } > \"$out.part\"\n"
                        "/bin/mv \"$out.part\" \"$out\"\n");
    ::chmod(program.c_str(), 0755);
    testing::write_text(dir.path / "voices", kEspeakList);
  }

  // What the stand-in recorded, once it has run.
  std::string wait_said() {
    for (int i = 0; i < 400 && !fs::exists(said); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return testing::read_text(said);
  }
};

Reply call_tts(Json args) {
  FakeHost host;
  App app{host};
  std::optional<Reply> reply;
  Call call{.command = "tts", .args = std::move(args), .raw = {}, .window = "main",
            .answer = [&](Reply r) { reply = std::move(r); }};
  EXPECT_TRUE(invoke_handler(app, call));
  return reply.value_or(Reply::error("no answer"));
}

TEST(SystemVoice, TtsHandsTheTextOnStandardInputWithTheChosenVoice) {
  struct Case {
    Json args;
    std::string recorded;
  };
  const Case cases[] = {
      // A text that starts like an option is still only spoken.
      {{{"text", "-5 grados"}}, "[-v][es-419][--stdin]\nsink=none\n-5 grados"},
      {{{"text", "--help; rm -rf ~"}, {"device", "3"}}, "[-v][es-419][--stdin]\nsink=3\n--help; rm -rf ~"},
      {{{"text", "Listo. Pan"}, {"device", ""}}, "[-v][es-419][--stdin]\nsink=none\nListo. Pan"},
      {{{"text", ""}, {"device", nullptr}}, "[-v][es-419][--stdin]\nsink=none\n"},
      // Markup in an AI reply is read as text: no option turns it on.
      {{{"text", "<speak><audio src='x'/></speak>"}}, "[-v][es-419][--stdin]\nsink=none\n<speak><audio src='x'/></speak>"},
  };
  for (const Case& c : cases) {
    SpeakerStandIn speaker;
    Reply reply = call_tts(c.args);
    ASSERT_FALSE(reply.is_error()) << reply.error_text();
    EXPECT_EQ(reply.json(), nullptr);
    EXPECT_EQ(speaker.wait_said(), c.recorded) << c.args.dump();
  }
}

TEST(SystemVoice, TtsWithoutTheProgramAnswersTheSystemError) {
  TempDir empty;
  ScopedEnv path{"PATH", empty.path.string()};
  Reply reply = call_tts({{"text", "hola"}});
  ASSERT_TRUE(reply.is_error());
  EXPECT_FALSE(reply.error_text().empty());
  EXPECT_TRUE(call_tts({{"device", "1"}}).is_error());  // the text is required
}

}  // namespace
}  // namespace brisel
