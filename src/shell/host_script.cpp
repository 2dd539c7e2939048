/*
 * Turns the first kCompositedMarker in the script into a false value when windows are not
 * composited; without a marker the text stays unchanged.
 */
#include "shell/host_script.h"

namespace brisel {

std::string host_script_source(std::string_view script, bool composited) {
  std::string source(script);
  if (composited) return source;
  if (std::size_t at = source.find(kCompositedMarker); at != std::string::npos)
    source.replace(at, kCompositedMarker.size(), "/*composited*/ false");
  return source;
}

}  // namespace brisel
