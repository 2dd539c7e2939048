#pragma once
// The one result type of the native side: a value, or an error text that can
// be shown to the user as it stands.
#include <expected>
#include <string>

namespace brisel {

template <class T>
using Result = std::expected<T, std::string>;

}  // namespace brisel
