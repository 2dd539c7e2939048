// The compositing state written into the page's host script.
#include "ipc/host_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace brisel {
namespace {

TEST(HostScript, CarriesTheCompositingState) {
  const std::string script = "let composited = /*composited*/ true;";
  // The script already says true, so it comes back unchanged. For false only the word after the
  // marker changes, and the marker stays.
  EXPECT_EQ(host_script_source(script, true), script);
  EXPECT_EQ(host_script_source(script, false), "let composited = /*composited*/ false;");
}

TEST(HostScript, CarriesTestSettingsOnlyWhenGiven) {
  const std::string script = "x = /*test-settings*/ null;";
  EXPECT_EQ(host_script_source(script, true), script);
  // The settings replace the marker together with the null, unlike the compositing state.
  EXPECT_EQ(host_script_source(script, true, R"({"googleOrigin":"http://127.0.0.1:9"})"),
            R"(x = {"googleOrigin":"http://127.0.0.1:9"};)");
}

TEST(HostScript, TheShippedScriptHasTheMarker) {
  // Reads the real script, because the tests above use their own short texts and would still pass
  // if a marker disappeared from it. An unreadable file leaves the text empty and fails both
  // checks.
  std::ifstream file(BRISEL_HOST_SCRIPT);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find(kCompositedMarker), std::string::npos);
  EXPECT_NE(text.str().find(kTestSettingsMarker), std::string::npos);
}

}  // namespace
}  // namespace brisel
