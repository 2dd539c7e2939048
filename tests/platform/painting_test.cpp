/*
 * Checks gl_in_software with made-up device folders and values of LIBGL_ALWAYS_SOFTWARE. The
 * answer is software when no render node is found or the variable asks for it.
 */
#include "platform/painting.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/temp_dir.h"

namespace brisel {
namespace {

struct Case {
  const char* what;
  const char* node;            // a file made in the folder, or none
  const char* always_software; // LIBGL_ALWAYS_SOFTWARE, or unset
  bool software;
};

TEST(Painting, SoftwareOpenGLIsKnownByTheRenderNodeAndMesasSwitch) {
  const Case cases[] = {
      {"a render node", "renderD128", nullptr, false},
      {"only a primary node", "card0", nullptr, true},
      {"no folder at all", nullptr, nullptr, true},
      {"a render node, software asked for", "renderD128", "1", true},
      {"a render node, software switched off", "renderD128", "0", false},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    std::filesystem::path dri = dir.path / "dri";
    if (c.node) {
      std::filesystem::create_directory(dri);
      // An ordinary file stands in for the device, as its name is enough for the check.
      std::ofstream(dri / c.node).put('\n');
    }
    // The variable belongs to the whole process, so each case sets or clears it and takes nothing
    // from the one before.
    if (c.always_software) setenv("LIBGL_ALWAYS_SOFTWARE", c.always_software, 1);
    else unsetenv("LIBGL_ALWAYS_SOFTWARE");
    EXPECT_EQ(gl_in_software(dri), c.software) << c.what;
  }
  unsetenv("LIBGL_ALWAYS_SOFTWARE");
}

}  // namespace
}  // namespace brisel
