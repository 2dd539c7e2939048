/*
 * Drives the command table by two routes. The local `dispatch` calls `invoke_handler` directly and
 * collects the answers, while `page_call` goes in as a page does, through the permission check.
 * Together they pin which names are served, how arguments are decoded or refused, and that a
 * served call gets exactly one answer. FakeHost has answered by the time a call returns;
 * DeferringHost queues the blocking work instead, which makes visible what happens before and
 * inside a task.
 */
#include "app/dispatcher.h"

#include <gtest/gtest.h>

#include <set>

#include "app/deep_link.h"
#include "app/page_call.h"
#include "app/test_services.h"
#include "platform/fake/fake_host.h"
#include "platform/temp_dir.h"

namespace brisel {
namespace {

// Holds blocking work until the test runs it, as the real pool would.
struct DeferringHost : FakeHost {
  // Each entry pairs the work with the callback that takes its reply; both are moved in, so they
  // outlive the call that queued them.
  std::vector<std::pair<std::function<Reply()>, Answer>> tasks;
  void spawn_blocking(std::function<Reply()> work, Answer answer) override {
    tasks.emplace_back(std::move(work), std::move(answer));
  }
  // The list is emptied before the loop, so work that queues more work cannot invalidate the
  // iteration; the new tasks wait for the next run.
  void run_tasks() {
    auto pending = std::exchange(tasks, {});
    for (auto& [work, answer] : pending) answer(work());
  }
};

// Whether the dispatcher took a call, and every answer it has had so far.
struct Outcome {
  bool handled = false;
  // Shared with the answer callback, which may run after `dispatch` has returned. Copies of an
  // Outcome see the same list, so a late reply still shows up in it.
  std::shared_ptr<std::vector<Reply>> answers = std::make_shared<std::vector<Reply>>();
  const std::vector<Reply>& replies() const { return *answers; }
};

// An unknown name comes back here as `handled` false with no reply, whereas `page_call` gets a
// "not found" error. `call` is a local and is gone on return, so an async command has to take what
// it needs from it before then.
Outcome dispatch(App& app, std::string name, Json args = Json::object(), std::optional<Bytes> raw = {}) {
  Outcome out;
  Call call{.command = std::move(name), .args = std::move(args), .raw = std::move(raw), .window = "main",
            .answer = [answers = out.answers](Reply r) { answers->push_back(std::move(r)); }};
  out.handled = invoke_handler(app, call);
  return out;
}

// Members are destroyed in reverse order: the app and its services go first, then the host they
// refer to, then the directory holding their files. Keep `app` last.
struct DispatcherTest : ::testing::Test {
  testing::TempDir dir;
  FakeHost host;
  App app{host};
  void SetUp() override { app.services = testing::services_in(host, dir.path / "data"); }
};

// Each name once, and the slow commands (those that wait on the network, a
// download or another program) off the main thread; which names there are is
// held by the contract test.
TEST_F(DispatcherTest, TableHoldsTheCommandsWithTheirModes) {
  // Kept by hand. A command that changes mode, or a new async one, has to be changed here too, or
  // the comparison for its entry fails.
  const std::set<std::string_view> async_names = {
      "ai_models",      "ai_connect",     "ai_warm",       "ai_complete",   "ai_transcribe", "oauth_exchange",
      "oauth_refresh",  "oauth_signout",  "vosk_install",   "vosk_preload",  "vosk_recognize", "voices_install", "voices_remove", "voices_preload",
      "voices_speak",   "tts",            "speech_listen", "speech_status", "list_apps",     "open_app",
      "pick_import_file", "plugin:updater|check", "plugin:updater|download", "plugin:updater|install",
      "plugin:updater|download_and_install", "plugin:process|restart"};
  std::set<std::string_view> names;
  std::size_t async = 0;
  for (const CommandEntry& entry : command_table()) {
    names.insert(entry.name);
    EXPECT_EQ(entry.mode == RunMode::Async, async_names.contains(entry.name)) << entry.name;
    if (entry.mode == RunMode::Async) ++async;
  }
  // A repeated name would collapse in the set and make it smaller than the table.
  EXPECT_EQ(names.size(), command_table().size());
  // The loop looks at names in the table alone, so this count is what catches a name listed above
  // that the table no longer has.
  EXPECT_EQ(async, async_names.size());
}

TEST_F(DispatcherTest, EveryCommandIsHandledAndAnsweredOnce) {
  for (const CommandEntry& entry : command_table()) {
    // These two act on the process itself, so they stay out of the sweep; quitting has its own
    // tests below.
    if (entry.name == "quit_app" || entry.name == "plugin:process|restart") continue;
    // Called with an empty object, so commands with required arguments answer with a rejection.
    // That counts: the rule is one answer, not success.
    Outcome out = dispatch(app, std::string(entry.name));
    EXPECT_TRUE(out.handled) << entry.name;
    EXPECT_EQ(out.replies().size(), 1u) << entry.name;
  }
  EXPECT_FALSE(host.exit_code);
}

TEST_F(DispatcherTest, NamesMatchByteForByte) {
  // The length 9 keeps the trailing NUL in the last name. A comparison that stopped at the NUL
  // would take it for "quit_app" and start a quit.
  const std::vector<std::string> near_misses = {"Quit_app", "quit_app ", " quit_app", "quit",
                                                "quit_app_", "",          std::string("quit_app\0", 9)};
  for (const std::string& name : near_misses) {
    Outcome out = dispatch(app, name);
    EXPECT_FALSE(out.handled) << '"' << name << '"';
    EXPECT_TRUE(out.replies().empty()) << '"' << name << '"';
  }
  EXPECT_FALSE(host.exit_code);
  EXPECT_TRUE(dispatch(app, "quit_app").handled);
}

// A page's call reaches the table only through the plug-in permissions; what
// the table does not serve is not found, named in the answer.
TEST_F(DispatcherTest, PluginCallsAreCheckedBeforeTheLookup) {
  struct Case {
    std::string command;
    std::string window;
    std::string error;
  };
  // The first two stop at the permission check: one command is refused even to "main", the other
  // because of the window asking. The two plug-in calls after them pass the check but have no
  // table entry. The last is no plug-in command, so the unknown window "otra" does not matter and
  // the lookup alone fails.
  const Case cases[] = {
      {"plugin:autostart|toggle", "main", "plugin:autostart|toggle not allowed"},
      {"plugin:app|version", "otra", "plugin:app|version not allowed from window otra"},
      {"plugin:store|clear", "main", "Command plugin:store|clear not found"},
      {"plugin:path|join", "quick", "Command plugin:path|join not found"},
      {"no_such_command", "otra", "Command no_such_command not found"},
  };
  for (const Case& c : cases) {
    Reply reply = testing::page_call(app, c.command, Json::object(), c.window);
    ASSERT_TRUE(reply.is_error()) << c.command;
    EXPECT_EQ(reply.error_text(), c.error);
  }
  // The same command that "otra" was refused is answered for "toasts", so the permission depends
  // on the window as well as the name.
  EXPECT_TRUE(testing::page_call(app, "plugin:app|version", Json::object(), "toasts").json().is_string());
}

TEST_F(DispatcherTest, ArgumentsDecodeOrRejectWithTheShellsTexts) {
  struct Case {
    std::string command;
    Json args;
    std::string error;  // the rejection, or empty when the arguments are accepted
  };
  // Lacks both `strip` and `height`, but the rejection names `strip`. With `strip` added and
  // `height` null, `full_layout` is accepted.
  const Json layout = {{"monitor", 0}, {"side", "right"}, {"mode", "docked"}, {"width", 380}, {"reserve", 0}};
  Json full_layout = layout;
  full_layout.update({{"strip", false}, {"height", nullptr}});
  const Json partial_move = {{"from", "/d/a.png"}, {"to", "/d/Imágenes/a.png"}};
  // Each error is compared whole, so changing a message means changing its row. Positions count
  // from 0: in {0, 255, 256} the bad byte is at position 2, and in `rects` the three-number array
  // is item 1. 2147483648 is one more than a signed 32-bit integer can hold. "UklGRg=" has seven
  // characters, so its Base64 padding is incomplete. A required key that is null gets a type
  // error, not the "missing" text, while an optional one that is null counts as absent.
  const Case cases[] = {
      // Missing keys and null required values.
      {"show_island", {{"width", 1}, {"height", 2}}, "command show_island missing required key monitor"},
      {"set_glass", {{"reduce", true}}, "command set_glass missing required key dark"},
      {"set_panel_on_top", {{"on", nullptr}},
       "invalid args `on` for command `set_panel_on_top`: expected a boolean, found null"},
      // The first failure wins: `width` is wrong before `monitor` is missing.
      {"show_island", {{"width", "1"}},
       "invalid args `width` for command `show_island`: expected a number, found a string"},
      // Wrong types and ranges.
      {"show_island", {{"width", 1}, {"height", 2}, {"monitor", 1.5}},
       "invalid args `monitor` for command `show_island`: expected a non-negative integer, found 1.5"},
      {"show_island", {{"width", 1}, {"height", 2}, {"monitor", -1}},
       "invalid args `monitor` for command `show_island`: expected a non-negative integer, found -1"},
      {"ai_models", {{"provider", 5}}, "invalid args `provider` for command `ai_models`: expected a string, found 5"},
      {"vosk_recognize", {{"wav", "UklGRg="}},
       "invalid args `wav` for command `vosk_recognize`: expected bytes in Base64, found a string that is not Base64"},
      {"vosk_recognize", {{"wav", {0, 255, 256}}},
       "invalid args `wav` for command `vosk_recognize`: expected a byte from 0 to 255 at position 2, found 256"},
      {"voices_speak", {{"id", "v"}, {"text", "hola"}, {"speaker", 2147483648LL}},
       "invalid args `speaker` for command `voices_speak`: expected a 32-bit integer, found 2147483648"},
      {"island_hit_areas", {{"rects", {{0, 0, 10, 10}, {1, 2, 3}}}},
       "invalid args `rects` for command `island_hit_areas`: "
       "item 1: expected an array of four numbers, found an array of 3 items"},
      {"set_visible_parts", {{"parts", {{0, 0, 10, 10}}}},
       "invalid args `parts` for command `set_visible_parts`: "
       "item 0: expected an array of five numbers, found an array of 4 items"},
      // Records.
      {"set_panel_layout", {{"layout", layout}},
       "invalid args `layout` for command `set_panel_layout`: missing field `strip`"},
      {"organize_apply", {{"moves", Json::array({partial_move})}},
       "invalid args `moves` for command `organize_apply`: item 0: missing field `category`"},
      {"ai_complete", {{"req", Json::array()}},
       "invalid args `req` for command `ai_complete`: expected an object, found an array of 0 items"},
      // The shell's plug-ins read theirs the same way.
      {"plugin:opener|open_url", Json::object(), "command plugin:opener|open_url missing required key url"},
      {"plugin:opener|open_url", {{"url", 5}},
       "invalid args `url` for command `plugin:opener|open_url`: expected a string, found 5"},
      {"plugin:opener|open_url", {{"url", "file:///etc/passwd"}}, "Esquema de enlace no permitido: file"},
      {"plugin:store|get", {{"rid", -1}, {"key", "k"}},
       "invalid args `rid` for command `plugin:store|get`: expected a non-negative integer, found -1"},
      {"plugin:store|get", {{"rid", 9}, {"key", "k"}},
       "Argumentos no válidos para plugin:store|get: almacén no cargado (rid 9)"},
      {"plugin:event|emit", {{"event", "no vale"}}, "nombre de evento inválido"},
      {"plugin:global-shortcut|register", Json::object(), "Falta el atajo"},
      // Accepted: optional arguments absent or null, extra keys, edge values.
      // (Commands that reach a keychain or a network service stay out of this table.)
      {"list_apps", Json::object(), ""},
      {"list_apps", {{"refresh", nullptr}, {"unused", {1, 2}}}, ""},
      {"island_watch_edge", Json::object(), ""},
      {"island_watch_edge", {{"monitor", nullptr}}, ""},
      {"island_watch_edge", {{"monitor", 0}}, ""},
      {"show_island", {{"width", 720}, {"height", 96.5}, {"monitor", 1}, {"front", nullptr}}, ""},
      {"vosk_recognize", {{"wav", Json::array()}}, ""},
      {"voices_speak", {{"id", "v"}, {"text", "hola"}, {"speaker", -1}, {"speed", 1.25}}, ""},
      {"set_panel_layout", {{"layout", full_layout}}, ""},
      {"organize_apply", {{"moves", Json::array()}}, ""},
  };
  for (const Case& c : cases) {
    Outcome out = dispatch(app, c.command, c.args);
    // Adds the command and its arguments to a failure message, since every row runs the same
    // assertions. The ASSERT lines end the whole test at the first row that breaks them, leaving
    // later rows unchecked.
    SCOPED_TRACE(c.command + " " + to_text(c.args));
    ASSERT_TRUE(out.handled);
    ASSERT_EQ(out.replies().size(), 1u);
    const Reply& reply = out.replies()[0];
    if (c.error.empty()) {
      // Accepted: the command ran, whatever it answered.
      if (reply.is_error()) {
        // The services may well refuse these calls, for instance because no voice "v" is
        // installed, so an error is allowed as long as it carries neither of the two decoding
        // texts.
        EXPECT_EQ(reply.error_text().find("invalid args"), std::string::npos) << reply.error_text();
        EXPECT_EQ(reply.error_text().find("missing required key"), std::string::npos) << reply.error_text();
      }
      continue;
    }
    ASSERT_TRUE(reply.is_error());
    EXPECT_EQ(reply.error_text(), c.error);
  }
}

TEST_F(DispatcherTest, VisiblePartsShapeTheWindowThatSendsThem) {
  // The parts go under the window that sent the call, "popup"; the arguments name no window. Of
  // the five numbers, the fourth is the height, where the fraction 300.5 must survive, and the
  // fifth is the radius.
  EXPECT_FALSE(testing::page_call(app, "set_visible_parts", {{"parts", {{32, 32, 560, 300.5, 14}}}}, "popup").is_error());
  ASSERT_EQ(host.visible_parts.size(), 1u);
  const std::vector<VisiblePart>& parts = host.visible_parts["popup"];
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].height, 300.5);
  EXPECT_EQ(parts[0].radius, 14);
}

TEST_F(DispatcherTest, BytesBodyIsRejectedOnlyWhereAValueIsNeeded) {
  struct Case {
    std::string command;
    std::string error;
  };
  for (const Case& c : {
           Case{"vosk_recognize",
                "command vosk_recognize expected a value for key wav but the IPC call used a bytes payload"},
           // The first parameter is optional, yet it still needs the object.
           Case{"island_watch_edge",
                "command island_watch_edge expected a value for key monitor but the IPC call used a bytes payload"},
           Case{"hide_popup", ""},  // no arguments to read: answered as usual
       }) {
    // The empty object is passed beside the bytes, yet `island_watch_edge`, which accepts an empty
    // object on its own, is refused: the presence of `raw` decides, not the contents of `args`.
    Outcome out = dispatch(app, c.command, Json::object(), Bytes{1, 2, 3});
    ASSERT_EQ(out.replies().size(), 1u) << c.command;
    if (c.error.empty())
      EXPECT_FALSE(out.replies()[0].is_error()) << c.command;
    else
      EXPECT_EQ(out.replies()[0].error_text(), c.error);
  }
}

TEST_F(DispatcherTest, TakeDeepLinkTakesThePendingLinkOnce) {
  // Taking empties the slot. The second call is still a success and answers null, so a page can
  // ask at any time without handling an error.
  app.pending_deep_link.put("brisel://nota/42");
  Outcome first = dispatch(app, "take_deep_link");
  Outcome second = dispatch(app, "take_deep_link");
  ASSERT_EQ(first.replies().size(), 1u);
  ASSERT_EQ(second.replies().size(), 1u);
  EXPECT_EQ(first.replies()[0].json(), "brisel://nota/42");
  EXPECT_TRUE(second.replies()[0].json().is_null());
}

TEST_F(DispatcherTest, QuitAppEndsWithZeroAndAnswersNull) {
  // A key the command does not know is ignored and does not count as unsaved work, so the exit
  // code below is 0.
  Outcome asked = dispatch(app, "quit_app", {{"ignored", 1}});  // asks the main page to save first
  EXPECT_FALSE(host.exit_code);
  Outcome out = dispatch(app, "quit_app");
  EXPECT_EQ(host.exit_code, 0);
  for (const Outcome* o : {&asked, &out}) {
    ASSERT_EQ(o->replies().size(), 1u);
    EXPECT_TRUE(o->replies()[0].json().is_null());
  }
}

TEST_F(DispatcherTest, QuitAppWithUnsavedChangesEndsWithOne) {
  // The text in `unsaved` marks the quit as failed. The mark has to outlast this call, because the
  // next one carries no `unsaved` and the exit code must still be 1.
  dispatch(app, "quit_app", {{"unsaved", "No queda espacio en el dispositivo"}});
  Outcome out = dispatch(app, "quit_app");  // a later call does not make it a success
  EXPECT_EQ(host.exit_code, 1);
  ASSERT_EQ(out.replies().size(), 1u);
  EXPECT_TRUE(out.replies()[0].json().is_null());
}

TEST_F(DispatcherTest, AsyncCommandsDecodeAndAnswerInsideTheirTask) {
  // Commands without effects outside the process, whatever they grow into.
  DeferringHost deferring;
  // Declared after the host it refers to, so it is destroyed first. It needs services of its own
  // because those of the fixture are bound to the fixture's host.
  App async_app{deferring};
  async_app.services = testing::services_in(deferring, dir.path / "async");

  // Three calls before any task runs: async with valid arguments, async without its required key,
  // and a sync one. The sync call answers at once and queues nothing, which leaves two tasks.
  Outcome good = dispatch(async_app, "vosk_recognize", {{"wav", Json::array()}});
  Outcome bad = dispatch(async_app, "vosk_recognize", Json::object());
  Outcome sync = dispatch(async_app, "take_deep_link", Json::object());
  EXPECT_TRUE(good.handled);
  EXPECT_TRUE(bad.handled);
  EXPECT_TRUE(good.replies().empty());
  EXPECT_TRUE(bad.replies().empty());  // even a decoding failure waits for the task
  EXPECT_EQ(sync.replies().size(), 1u);
  ASSERT_EQ(deferring.tasks.size(), 2u);

  deferring.run_tasks();  // the calls are gone by now: the tasks own their arguments
  ASSERT_EQ(good.replies().size(), 1u);
  ASSERT_EQ(bad.replies().size(), 1u);
  // Valid arguments may still end in a recognition error, since nothing is installed here. What
  // must not appear is a decoding error, which would mean that the arguments were lost between the
  // call and its task.
  if (good.replies()[0].is_error()) {
    EXPECT_FALSE(good.replies()[0].error_text().starts_with("command ")) << good.replies()[0].error_text();
    EXPECT_FALSE(good.replies()[0].error_text().starts_with("invalid args")) << good.replies()[0].error_text();
  }
  EXPECT_EQ(bad.replies()[0].error_text(), "command vosk_recognize missing required key wav");
}

}  // namespace
}  // namespace brisel
