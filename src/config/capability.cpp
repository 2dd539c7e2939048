/*
 * Decides what a page may call, from which window, and which URLs it may open, using three
 * constant tables. Anything that matches no entry is refused. Commands are compared as whole
 * names, while window labels and URLs go through glob_match. check_plugin_call joins the command
 * and window tests and words the refusal; the opener's URL test stands apart, so a caller handling
 * an opener command has to ask for it separately.
 */
#include "config/capability.h"

#include <algorithm>
#include <array>

namespace brisel {

namespace {

// Beyond the read-only operations, the page gets autostart, global shortcuts, the opener,
// process restart (never exit), the store, the updater and, of the window operations,
// only show, hide, focus, always-on-top and dragging; moving, resizing and closing go
// through the program's own commands.
constexpr auto kCommands = std::to_array<std::string_view>({
    "plugin:app|bundle_type", "plugin:app|identifier", "plugin:app|name",
    "plugin:app|register_listener", "plugin:app|remove_listener",
    "plugin:app|supports_multiple_windows", "plugin:app|shell_version", "plugin:app|version",
    "plugin:autostart|disable", "plugin:autostart|enable", "plugin:autostart|is_enabled",
    "plugin:event|emit", "plugin:event|emit_to", "plugin:event|listen", "plugin:event|unlisten",
    "plugin:global-shortcut|is_registered", "plugin:global-shortcut|register",
    "plugin:global-shortcut|unregister", "plugin:global-shortcut|unregister_all",
    "plugin:image|from_bytes", "plugin:image|from_path", "plugin:image|new", "plugin:image|rgba",
    "plugin:image|size",
    "plugin:menu|append", "plugin:menu|create_default", "plugin:menu|get", "plugin:menu|insert",
    "plugin:menu|is_checked", "plugin:menu|is_enabled", "plugin:menu|items", "plugin:menu|new",
    "plugin:menu|popup", "plugin:menu|prepend", "plugin:menu|remove", "plugin:menu|remove_at",
    "plugin:menu|set_accelerator", "plugin:menu|set_as_app_menu",
    "plugin:menu|set_as_help_menu_for_nsapp", "plugin:menu|set_as_window_menu",
    "plugin:menu|set_as_windows_menu_for_nsapp", "plugin:menu|set_checked",
    "plugin:menu|set_enabled", "plugin:menu|set_icon", "plugin:menu|set_text", "plugin:menu|text",
    "plugin:opener|open_url", "plugin:opener|reveal_item_in_dir",
    "plugin:path|basename", "plugin:path|dirname", "plugin:path|extname", "plugin:path|is_absolute",
    "plugin:path|join", "plugin:path|normalize", "plugin:path|resolve",
    "plugin:path|resolve_directory",
    "plugin:process|restart",
    "plugin:resources|close",
    "plugin:store|clear", "plugin:store|delete", "plugin:store|entries", "plugin:store|get",
    "plugin:store|get_store", "plugin:store|has", "plugin:store|keys", "plugin:store|length",
    "plugin:store|load", "plugin:store|reload", "plugin:store|reset", "plugin:store|save",
    "plugin:store|set", "plugin:store|values",
    "plugin:tray|get_by_id", "plugin:tray|new", "plugin:tray|remove_by_id", "plugin:tray|set_icon",
    "plugin:tray|set_icon_as_template", "plugin:tray|set_icon_with_as_template",
    "plugin:tray|set_menu", "plugin:tray|set_show_menu_on_left_click",
    "plugin:tray|set_temp_dir_path", "plugin:tray|set_title", "plugin:tray|set_tooltip",
    "plugin:tray|set_visible",
    "plugin:updater|check", "plugin:updater|download", "plugin:updater|download_and_install",
    "plugin:updater|install",
    "plugin:webview|get_all_webviews", "plugin:webview|internal_toggle_devtools",
    "plugin:webview|webview_position", "plugin:webview|webview_size",
    "plugin:window|activity_name", "plugin:window|available_monitors",
    "plugin:window|current_monitor", "plugin:window|cursor_position",
    "plugin:window|get_all_windows", "plugin:window|hide", "plugin:window|inner_position",
    "plugin:window|inner_size", "plugin:window|internal_toggle_maximize",
    "plugin:window|is_always_on_top", "plugin:window|is_closable", "plugin:window|is_decorated",
    "plugin:window|is_enabled", "plugin:window|is_focused", "plugin:window|is_fullscreen",
    "plugin:window|is_maximizable", "plugin:window|is_maximized", "plugin:window|is_minimizable",
    "plugin:window|is_minimized", "plugin:window|is_resizable", "plugin:window|is_visible",
    "plugin:window|monitor_from_point", "plugin:window|outer_position", "plugin:window|outer_size",
    "plugin:window|primary_monitor", "plugin:window|scale_factor", "plugin:window|scene_identifier",
    "plugin:window|set_always_on_top", "plugin:window|set_focus", "plugin:window|show",
    "plugin:window|start_dragging", "plugin:window|theme", "plugin:window|title",
});
// Adding or removing a command stops the build until this number is changed too, so the list
// cannot grow or shrink unnoticed.
static_assert(kCommands.size() == 125);

// No entry holds a star, so each label must match in full: "popup" passes, "popup2" does not.
constexpr auto kWindowPatterns = std::to_array<std::string_view>({"island", "main", "popup", "quick", "toasts"});

constexpr auto kOpenerScope = std::to_array<std::string_view>({"mailto:*", "tel:*", "http://*", "https://*"});

}  // namespace

// The span looks into a constant of static storage, so callers may keep it for as long as the
// program runs.
std::span<const std::string_view> allowed_plugin_commands() { return kCommands; }

// Plain equality, letter case included; a star in the name asked for has no special meaning.
bool plugin_command_allowed(std::string_view full_name) {
  return std::ranges::find(kCommands, full_name) != kCommands.end();
}

std::span<const std::string_view> permitted_window_patterns() { return kWindowPatterns; }

bool window_allowed(std::string_view label) {
  return std::ranges::any_of(kWindowPatterns, [&](std::string_view p) { return glob_match(p, label); });
}

std::span<const std::string_view> opener_url_scope() { return kOpenerScope; }

// An empty URL is refused, since every pattern has literal text before its star.
bool opener_url_allowed(std::string_view url) {
  return std::ranges::any_of(kOpenerScope, [&](std::string_view p) { return glob_match(p, url); });
}

// The command is tested first, so when both tests would fail the message names the command alone,
// without the window.
std::optional<std::string> check_plugin_call(std::string_view full_name, std::string_view window_label) {
  if (!plugin_command_allowed(full_name)) return std::string(full_name) + " not allowed";
  if (!window_allowed(window_label))
    return std::string(full_name) + " not allowed from window " + std::string(window_label);
  return std::nullopt;
}

// Walks both strings once and goes back only to the latest star, which is enough because an
// earlier star never needs to take more once a later one has been reached. For "a*bc" on "abbc",
// the star first takes nothing, "b" matches, then "c" meets the second "b". The star then takes
// one "b", "bc" matches the rest, and the result is true.
bool glob_match(std::string_view pattern, std::string_view text) {
  std::size_t p = 0, t = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    // Tested before the literal comparison, so a star in the pattern is a wildcard even where the
    // text holds a star itself.
    if (p < pattern.size() && pattern[p] == '*') {
      // Remembers where the star is and where its run begins; the run starts empty and grows only
      // after a mismatch.
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;  // let the last star swallow one more character
      t = ++resume;
    } else {
      // A mismatch with no star behind it cannot be mended by a longer run.
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The text is used up here, so whatever is left of the pattern after trailing stars has nothing
  // to match: "main" on "mai" fails, "mai*" on "mai" passes.
  return p == pattern.size();
}

}  // namespace brisel
