#pragma once
// Links of the program's own scheme among a launch's arguments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisel {

// The standard serialisation of `text` when it parses as an absolute URL.
std::optional<std::string> parse_url(std::string_view text);

// The links among a launch's arguments that the deep-link plug-in reports.
std::vector<std::string> deep_links_in_args(const std::vector<std::string>& args);

}  // namespace brisel
