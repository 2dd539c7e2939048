#pragma once
// An AI client whose fixed providers live on a loopback server, with keys in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ai/client.h"
#include "net/fake_key_store.h"
#include "net/loopback_server.h"
#include "net/shared_http_client.h"

namespace brisel::testing {

inline net::HttpClientSettings test_http_settings() {
  net::HttpClientSettings settings;
  settings.connect_timeout = std::chrono::seconds(2);
  return settings;
}

struct AiFixture : ::testing::Test {
  LoopbackServer server;
  FakeKeyStore keys;
  net::SharedHttpClient agent{test_http_settings()};
  ai::AiClient ai{
      agent, keys,
      ai::ServiceAddresses{
          .gemini = server.base() + "/gem", .anthropic = server.base() + "/ant", .openai = server.base() + "/oai"}};

  // The one request the server has seen.
  RecordedRequest only_request() const {
    auto seen = server.requests();
    EXPECT_EQ(seen.size(), 1u);
    return seen.empty() ? RecordedRequest{} : seen.front();
  }
};

// The names of the headers a request carried beyond the ones every request has.
inline std::set<std::string> extra_header_names(const RecordedRequest& request) {
  static const std::set<std::string> common = {"host", "accept", "user-agent", "content-length"};
  std::set<std::string> names;
  for (const std::string& n : request.header_names())
    if (!common.contains(n)) names.insert(n);
  return names;
}

}  // namespace brisel::testing
