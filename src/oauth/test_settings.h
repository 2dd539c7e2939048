#pragma once
// Google addresses and client of a test build, from the environment. The
// program reads them only when it runs under automation, so a fake Google on
// this computer can stand in for the real one.
#include <optional>
#include <string>

#include "ipc/json.h"

namespace brisel::oauth {

struct GoogleTestSettings {
  std::string origin;  // "http://127.0.0.1:PORT": token, revocation, consent and Drive addresses
  std::string client_id;
  std::string client_secret;

  // What the page is given: {googleOrigin, googleClientId, googleClientSecret}.
  Json page_view() const;
};

// From BRISEL_TEST_GOOGLE_ORIGIN (required, an http address on 127.0.0.1),
// BRISEL_TEST_GOOGLE_CLIENT_ID and BRISEL_TEST_GOOGLE_CLIENT_SECRET.
std::optional<GoogleTestSettings> google_test_settings_from_env();

}  // namespace brisel::oauth
