// The compositing state written into the page's host script.
#include "shell/host_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace brisel {
namespace {

TEST(HostScript, CarriesTheCompositingState) {
  // With true the replacement equals what is already there, so the script comes back unchanged.
  const std::string script = "let composited = /*composited*/ true;";
  EXPECT_EQ(host_script_source(script, true), script);
  EXPECT_EQ(host_script_source(script, false), "let composited = /*composited*/ false;");
}

TEST(HostScript, TheShippedScriptHasTheMarker) {
  // An unreadable file leaves the text empty, so the marker is not found and the test fails then
  // too.
  std::ifstream file(BRISEL_HOST_SCRIPT);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find(kCompositedMarker), std::string::npos);
}

}  // namespace
}  // namespace brisel
