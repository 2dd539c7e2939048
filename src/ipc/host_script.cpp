/*
 * Fills in a copy of the script by text search; each marker already holds a default, so a true
 * compositing state, empty test settings or an absent marker leave that spot unchanged.
 */
#include "ipc/host_script.h"

namespace brisel {

std::string host_script_source(std::string_view script, bool composited, std::string_view test_settings) {
  std::string source(script);
  if (!composited) {
    if (std::size_t at = source.find(kCompositedMarker); at != std::string::npos)
      source.replace(at, kCompositedMarker.size(), "/*composited*/ false");
  }
  if (!test_settings.empty()) {
    if (std::size_t at = source.find(kTestSettingsMarker); at != std::string::npos)
      source.replace(at, kTestSettingsMarker.size(), test_settings);
  }
  return source;
}

}  // namespace brisel
