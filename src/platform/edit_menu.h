#pragma once
// The menu a right click opens in the pages: no browser entries (back,
// forward, reload, open link, inspect, ...); in a text field only its editing
// entries, with the program's own Spanish labels; nothing anywhere else.
#include <span>
#include <string_view>
#include <vector>

namespace brisel {

// The editing entries a text field's menu may keep, in the order they show.
enum class EditEntry { Cut, Copy, Paste, PasteAsPlainText, Delete, SelectAll };

struct EditMenuItem {
  EditEntry entry;
  std::string_view label;
  // Drawn after a separator.
  bool apart;
};

// What the menu shows, given whether the click was in editable text and the
// editing entries the web view offered there (in any order, other entries
// left out by the caller). Empty means no menu at all.
std::vector<EditMenuItem> edit_menu(bool editable, std::span<const EditEntry> offered);

}  // namespace brisel
