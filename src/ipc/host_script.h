#pragma once
// The script that gives each page its host object, with the values of the
// moment written into it before it is installed.
#include <string>
#include <string_view>

namespace brisel {

// The marker the script carries where the compositing state belongs.
inline constexpr std::string_view kCompositedMarker = "/*composited*/ true";

// The marker the script carries where test settings may go (a JSON value).
inline constexpr std::string_view kTestSettingsMarker = "/*test-settings*/ null";

// `script` with the compositing state in place of its marker and, when
// `test_settings` is not empty, that JSON text in place of its marker.
std::string host_script_source(std::string_view script, bool composited, std::string_view test_settings = {});

}  // namespace brisel
