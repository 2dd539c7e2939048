#include "oauth/test_settings.h"

#include <cstdlib>

namespace brisel::oauth {

namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

Json GoogleTestSettings::page_view() const {
  return Json{{"googleOrigin", origin}, {"googleClientId", client_id}, {"googleClientSecret", client_secret}};
}

std::optional<GoogleTestSettings> google_test_settings_from_env() {
  std::string origin = env("BRISEL_TEST_GOOGLE_ORIGIN");
  // Only a fake on this computer: a test run never sends a token elsewhere.
  if (!origin.starts_with("http://127.0.0.1:")) return std::nullopt;
  return GoogleTestSettings{origin, env("BRISEL_TEST_GOOGLE_CLIENT_ID"), env("BRISEL_TEST_GOOGLE_CLIENT_SECRET")};
}

}  // namespace brisel::oauth
