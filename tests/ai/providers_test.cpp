/*
 * Checks the pure functions beneath the client, with no server: choosing a provider's base
 * address, adding its credentials to a request, and the text helpers for trimming, cutting,
 * lowering and masking. Fixed providers take their address from a ServiceAddresses value; "custom"
 * takes the caller's, which is checked and normalised first.
 */
#include "ai/providers.h"

#include <gtest/gtest.h>

#include "ai/text.h"

namespace brisel::ai {
namespace {

// Three different hosts, so that a mixed-up provider shows in the result.
const ServiceAddresses kFixed{
    .gemini = "https://g.test/v1beta", .anthropic = "https://a.test/v1", .openai = "https://o.test/v1"};

TEST(ProviderBaseUrl, FixedProvidersIgnoreTheGivenAddress) {
  EXPECT_EQ(provider_base_url(kFixed, "gemini", "http://evil.test"), "https://g.test/v1beta");
  EXPECT_EQ(provider_base_url(kFixed, "anthropic", std::nullopt), "https://a.test/v1");
  EXPECT_EQ(provider_base_url(kFixed, "openai", ""), "https://o.test/v1");
  // Identifiers match exactly: a capital or a trailing space makes an unknown provider, even with
  // a usable address.
  for (const char* id : {"OpenAI", "gemini ", "", "ai"})
    EXPECT_EQ(provider_base_url(kFixed, id, "https://x.test").error(), "Proveedor desconocido") << id;
}

TEST(ProviderBaseUrl, CustomAddressesAreCheckedAndNormalised) {
  struct Case {
    std::optional<std::string> given;
    std::string expected;  // the base, or the error text
  };
  const std::string https_only(kBadBaseUrl);
  const std::string missing(kMissingBaseUrl);
  const std::vector<Case> cases = {
      {"  https://api.example.com/v1///  ", "https://api.example.com/v1"},
      {"\u00a0https://Api.Example.com/V1\u3000", "https://Api.Example.com/V1"},
      {"http://localhost:11434/v1", "http://localhost:11434/v1"},
      {"HTTP://LOCALHOST", "HTTP://LOCALHOST"},
      {"http://127.0.0.1", "http://127.0.0.1"},
      {"http://[::1]:8080/api", "http://[::1]:8080/api"},
      {"http://user:pw@localhost:8080", "http://user:pw@localhost:8080"},
      {"https://user@host.example", "https://user@host.example"},
      {std::nullopt, missing},
      {"", missing},
      {" \t\n ", missing},
      {"http://192.168.1.10:8080", https_only},
      {"http://localhost.example.com", https_only},
      {"http://localhostx", https_only},
      {"localhost:8080", https_only},
      {"https://", https_only},
      {"https:///path", https_only},
      {"ftp://localhost", https_only},
      {"http://[::1", https_only},  // the simple reading supplies "]"; the library refuses
      {"https://bad host.example", https_only},
      {"http://evil.example\\@localhost", "http://evil.example\\@localhost"},  // both read the host localhost
      // The simple reading sees a local host; the library, which connects, does not.
      {"http://localhost:8080:evil.example", https_only},
      {"http://[::1]evil.example", https_only},
  };
  for (const Case& c : cases) {
    auto got = provider_base_url(kFixed, "custom", c.given);
    // Folds value and error into one string, so that a single table covers both outcomes.
    EXPECT_EQ(got ? *got : got.error(), c.expected) << c.given.value_or("(none)");
  }
}

TEST(AuthHeaders, EachProviderAddsItsOwn) {
  struct Case {
    std::string provider, key;
    std::vector<net::Header> expected;
  };
  // An empty key leaves out the Bearer header, but Gemini still gets its header with an empty
  // value. A name that is not known falls back to Bearer.
  const std::vector<Case> cases = {
      {"gemini", "g1", {{"x-goog-api-key", "g1"}}},
      {"gemini", "", {{"x-goog-api-key", ""}}},
      {"anthropic", "a1", {{"x-api-key", "a1"}, {"anthropic-version", "2023-06-01"}}},
      {"openai", "o1", {{"Authorization", "Bearer o1"}}},
      {"openai", "", {}},
      {"custom", "c1", {{"Authorization", "Bearer c1"}}},
      {"custom", "", {}},
      {"other", "x", {{"Authorization", "Bearer x"}}},
  };
  for (const Case& c : cases) {
    net::HttpRequest request;
    add_auth_headers(request, c.provider, c.key);
    // This has to be an ASSERT: the loop below indexes request.headers up to the expected size.
    // Headers are also compared in order.
    ASSERT_EQ(request.headers.size(), c.expected.size()) << c.provider;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(request.headers[i].name, c.expected[i].name);
      EXPECT_EQ(request.headers[i].value, c.expected[i].value);
    }
  }
}

TEST(AiText, TrimsUnicodeSpaceAndCutsByCharacters) {
  EXPECT_EQ(trim_space("\u2028\t sk-1 \u00a0\r\n"), "sk-1");
  EXPECT_EQ(trim_space("   "), "");
  EXPECT_EQ(trim_space("a\u00a0b"), "a\u00a0b");
  // In UTF-8, U+0085 is the two bytes C2 85; a lone 85 is no character and must stay.
  EXPECT_EQ(trim_space("\x85k\x85"), "\x85k\x85");  // stray bytes, not U+0085
  EXPECT_EQ(first_chars("ñandú", 3), "ñan");
  EXPECT_EQ(first_chars("ab", 260), "ab");
  // Lowering can lengthen text: "İ" becomes "i" plus a combining dot, so offsets into the original
  // do not carry over.
  EXPECT_EQ(lower("ÁRBOL İ"), "árbol i\u0307");
  EXPECT_EQ(redact("key sk-1 and sk-1", "sk-1"), "key *** and ***");
  // An empty key matches at every position, so it has to leave the text unchanged.
  EXPECT_EQ(redact("nothing", ""), "nothing");
}

}  // namespace
}  // namespace brisel::ai
