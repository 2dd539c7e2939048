#pragma once
// Shortcut texts of the page ("CommandOrControl+Alt+T") in the form the X11
// key grabber reads ("<Control><Alt>T").
#include <optional>
#include <string>
#include <string_view>

namespace brisel {

// Nothing when a part is unknown or there is no key, or more than one.
std::optional<std::string> accelerator_to_grab(std::string_view accelerator);

}  // namespace brisel
