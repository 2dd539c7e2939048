#pragma once
#include <span>

namespace brisel {

// The tray picture: a 44 x 44 RGBA PNG, a speech bubble drawn in black only,
// so the desktop may tint it.
std::span<const unsigned char> tray_icon_png();

}  // namespace brisel
