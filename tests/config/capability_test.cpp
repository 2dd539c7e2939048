/*
 * Checks the rules that decide which plugin commands a window may call, which windows hold those
 * permissions, which URLs the opener accepts and how wildcard patterns match. The refusal and URL
 * tests are tables of inputs with the exact expected answer, so a new rule is covered by adding a
 * row. One test walks the real window configuration, which ties the permission patterns to the
 * configured windows.
 */
#include "config/capability.h"

#include <gtest/gtest.h>

#include <set>

#include "config/windows.h"

namespace brisel {
namespace {

TEST(CapabilityTest, OneHundredTwentyFiveDistinctCommands) {
  auto commands = allowed_plugin_commands();
  EXPECT_EQ(commands.size(), 125u);
  // The set drops duplicates, so an equal size shows that no command is listed twice. Adding or
  // removing a command means changing both counts.
  EXPECT_EQ(std::set(commands.begin(), commands.end()).size(), 125u);
  for (std::string_view c : commands) {
    EXPECT_TRUE(c.starts_with("plugin:")) << c;
    EXPECT_NE(c.find('|'), std::string_view::npos) << c;
  }
}

TEST(CapabilityTest, CallsCheckedByCommandAndWindow) {
  struct Case {
    std::string_view command, window;
    // nullopt means the call is allowed; otherwise this is the exact refusal text.
    std::optional<std::string> refusal;
  };
  // An unlisted command is refused without naming the window, while a listed command from an
  // unknown window names it. Matching is exact, so the trailing space in "plugin:window|show " and
  // the capital in "Main" both lead to a refusal.
  const Case cases[] = {
      {"plugin:window|show", "toasts", std::nullopt},
      {"plugin:window|start_dragging", "island", std::nullopt},
      {"plugin:process|restart", "main", std::nullopt},
      {"plugin:store|load", "quick", std::nullopt},
      {"plugin:app|shell_version", "popup", std::nullopt},
      {"plugin:window|set_size", "main", "plugin:window|set_size not allowed"},
      {"plugin:window|close", "main", "plugin:window|close not allowed"},
      {"plugin:process|exit", "main", "plugin:process|exit not allowed"},
      {"plugin:process|exit", "toasts", "plugin:process|exit not allowed"},
      {"plugin:window|show ", "main", "plugin:window|show  not allowed"},
      {"window|show", "main", "window|show not allowed"},
      {"plugin:window|show", "settings", "plugin:window|show not allowed from window settings"},
      {"plugin:window|show", "Main", "plugin:window|show not allowed from window Main"},
      {"plugin:window|show", "", "plugin:window|show not allowed from window "},
  };
  for (const Case& c : cases) EXPECT_EQ(check_plugin_call(c.command, c.window), c.refusal) << c.command << " " << c.window;
}

TEST(CapabilityTest, EveryConfiguredWindowHoldsThePermissions) {
  // A window configured without a matching permission pattern fails here, with its label in the
  // message.
  for (const WindowConfig& w : window_configs()) EXPECT_TRUE(window_allowed(w.label)) << w.label;
  EXPECT_EQ(permitted_window_patterns().size(), 5u);
}

TEST(CapabilityTest, OpenerScope) {
  struct Case {
    std::string_view url;
    bool allowed;
  };
  // The prefix is compared as written, with no trimming or case folding: the leading space, the
  // upper-case scheme and the single slash are all refused.
  const Case cases[] = {
      {"https://example.com/a?b=c", true}, {"http://example.com", true}, {"mailto:ana@example.com", true},
      {"tel:+34600000000", true},           {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
      {"example.com", false},               {"HTTPS://example.com", false}, {" https://example.com", false},
      {"https:/example.com", false},        {"data:text/html,x", false},   {"brisel://open", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(opener_url_allowed(c.url), c.allowed) << c.url;
}

TEST(CapabilityTest, GlobMatchesWholeText) {
  struct Case {
    std::string_view pattern, text;
    bool match;
  };
  // A star stands for any run of characters, even an empty one, so "a*" matches "a". "a*a" needs
  // two separate letters: one "a" cannot serve as both start and end.
  const Case cases[] = {
      {"main", "main", true},   {"main", "mainx", false}, {"a*", "a", true},        {"a*", "ba", false},
      {"*b", "aab", true},      {"a*b*c", "aXbYbZc", true}, {"a*b*c", "aXbYc!", false}, {"**", "", true},
      {"a*a", "a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(glob_match(c.pattern, c.text), c.match) << c.pattern << " ~ " << c.text;
}

}  // namespace
}  // namespace brisel
