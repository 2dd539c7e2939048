/*
 * Picks WebKit's painting mode from the environment and the render nodes.
 */
#include "platform/painting.h"

#include <cstdlib>
#include <string_view>

namespace brisel {

bool gl_in_software(const std::filesystem::path& dri_dir) {
  const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (forced && *forced && std::string_view(forced) != "0") return true;
  std::error_code ec;
  // A missing or unreadable folder sets ec and ends the loop, which counts as having no render
  // node.
  for (std::filesystem::directory_iterator it(dri_dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().starts_with("renderD")) return false;
  return true;
}

void paint_on_processor_without_gpu() {
  if (gl_in_software("/dev/dri")) setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", /*overwrite=*/0);
}

}  // namespace brisel
