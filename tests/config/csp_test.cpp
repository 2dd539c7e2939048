/*
 * Checks the content security policy text built from configured hosts and script hashes. A small
 * parser splits the policy back into directives, so order and sources can be compared separately.
 * The other tests cover the values taken from the build settings and the addition of one more
 * connect source to a finished policy.
 */
#include "config/csp.h"

#include <gtest/gtest.h>

#include <build_settings.h>

#include <map>
#include <vector>

namespace brisel {
namespace {

// Directive name → its sources, plus the names in order.
struct Parsed {
  // Kept beside the map because the map sorts its keys and would hide a wrong order or a repeated
  // directive.
  std::vector<std::string> names;
  std::map<std::string, std::string> sources;
};

// Splits at "; " and then at the first space, so "base-uri 'self'" gives the name base-uri and the
// sources 'self'. As start may equal the size, a separator left at the end would show up as an
// empty name.
Parsed parse(const std::string& policy) {
  Parsed parsed;
  std::size_t start = 0;
  while (start <= policy.size()) {
    std::size_t end = policy.find("; ", start);
    std::string directive = policy.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::size_t space = directive.find(' ');
    parsed.names.push_back(directive.substr(0, space));
    parsed.sources[parsed.names.back()] = directive.substr(space + 1);
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return parsed;
}

TEST(CspTest, ElevenDirectivesWithHostsAndHashes) {
  CspSettings settings{"api.test", "content.test", "https://share.test", "https://voices.test"};
  std::string_view hashes[] = {"'sha256-AAA='", "'sha256-BBB='"};
  Parsed csp = parse(content_security_policy(settings, hashes));

  EXPECT_EQ(csp.names, (std::vector<std::string>{"base-uri", "connect-src", "default-src", "font-src",
                                                 "form-action", "frame-src", "img-src", "media-src", "object-src",
                                                 "script-src", "style-src"}));
  const std::map<std::string, std::string> expected{
      {"base-uri", "'self'"},
      {"connect-src", "'self' https://*.api.test https://share.test"},
      {"default-src", "'self'"},
      {"font-src", "'self' data:"},
      {"form-action", "'none'"},
      {"frame-src", "'none'"},
      {"img-src", "'self' data: blob: https://*.content.test"},
      {"media-src", "'self' data: blob: https://voices.test"},
      {"object-src", "'none'"},
      {"script-src", "'self' 'sha256-AAA=' 'sha256-BBB='"},
      {"style-src", "'self' 'unsafe-inline'"},
  };
  EXPECT_EQ(csp.sources, expected);
}

TEST(CspTest, BuildSettingsReachThePolicy) {
  CspSettings settings = CspSettings::from_build();
  EXPECT_EQ(settings.google_api_domain, build::google_api_domain);
  EXPECT_EQ(settings.google_content_domain, build::google_content_domain);
  EXPECT_EQ(settings.sharing_origin, build::sharing_origin);
  EXPECT_EQ(settings.samples_origin, build::samples_origin);
  std::string policy = content_security_policy(settings, {});
  // Without hashes, script-src ends right after 'self'. The search text runs into the next
  // directive, so a stray space or a leftover source would fail.
  EXPECT_NE(policy.find("script-src 'self'; style-src"), std::string::npos);
}

TEST(CspTest, AConnectSourceCanBeAdded) {
  // connect-src stands between two other directives to show that the new source goes at its end
  // and leaves both neighbours unchanged.
  std::string policy = "base-uri 'self'; connect-src 'self' https://*.g.com; default-src 'self'";
  EXPECT_EQ(with_connect_source(policy, "http://127.0.0.1:9"),
            "base-uri 'self'; connect-src 'self' https://*.g.com http://127.0.0.1:9; default-src 'self'");
}

}  // namespace
}  // namespace brisel
