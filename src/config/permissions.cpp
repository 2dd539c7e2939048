/*
 * Grants by a prefix test; the slash after the origin keeps out a longer host name that begins
 * with the same text.
 */
#include "config/permissions.h"

#include <string>

namespace brisel {

PermissionAsk media_ask(bool audio, bool video, bool display) {
  return audio && !video && !display ? PermissionAsk::Microphone : PermissionAsk::Other;
}

bool permission_granted(std::string_view page_uri, std::string_view origin, PermissionAsk ask) {
  if (ask == PermissionAsk::Other) return false;
  return page_uri.starts_with(std::string(origin) + "/");
}

}  // namespace brisel
