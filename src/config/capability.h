#pragma once
// What the page may call on the shell's plug-ins, and from which windows.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brisel {

// Full names, "plugin:" + plug-in + "|" + command.
std::span<const std::string_view> allowed_plugin_commands();
bool plugin_command_allowed(std::string_view full_name);

// Label patterns of the windows whose page holds the permissions.
std::span<const std::string_view> permitted_window_patterns();
bool window_allowed(std::string_view label);

// The opener's scope: the whole URL must match one of its patterns, letter case included.
std::span<const std::string_view> opener_url_scope();
bool opener_url_allowed(std::string_view url);

// Whether the page in `window_label` may call `full_name`: nothing, or why not.
std::optional<std::string> check_plugin_call(std::string_view full_name, std::string_view window_label);

// `*` stands for any run of characters (empty included); everything else matches itself.
bool glob_match(std::string_view pattern, std::string_view text);

}  // namespace brisel
