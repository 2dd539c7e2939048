#pragma once
// Which permission requests of the pages are granted.
#include <string_view>

namespace brisel {

enum class PermissionAsk {
  Microphone,   // audio capture alone
  DeviceNames,  // the labels of the capture devices
  Other,        // cameras, screens, notifications, location, ...
};

// Audio capture without video or screen capture is a microphone request.
PermissionAsk media_ask(bool audio, bool video, bool display);

// The microphone and the device names for pages of the app's own origin
// (`origin` + "/..."); nothing for any other page, and nothing else at all.
bool permission_granted(std::string_view page_uri, std::string_view origin, PermissionAsk ask);

}  // namespace brisel
