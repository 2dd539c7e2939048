#pragma once
#include <span>

namespace brisel {

// The tray picture: a 44 x 44 RGBA PNG, a white speech bubble with dark eyes
// and a dark outline, so it shows on dark and light panels alike: panels do
// not tint the pictures a program hands them.
std::span<const unsigned char> tray_icon_png();

}  // namespace brisel
