/*
 * Builds the context menu by filtering a fixed table, so order and labels come from the table and
 * not from the caller.
 */
#include "platform/edit_menu.h"

#include <algorithm>

namespace brisel {

namespace {

constexpr EditMenuItem kItems[] = {
    {EditEntry::Cut, "Cortar", false},
    {EditEntry::Copy, "Copiar", false},
    {EditEntry::Paste, "Pegar", false},
    {EditEntry::PasteAsPlainText, "Pegar sin formato", false},
    {EditEntry::Delete, "Borrar", false},
    {EditEntry::SelectAll, "Seleccionar todo", true},
};

}  // namespace

std::vector<EditMenuItem> edit_menu(bool editable, std::span<const EditEntry> offered) {
  std::vector<EditMenuItem> menu;
  if (!editable) return menu;
  for (const EditMenuItem& item : kItems)
    if (std::ranges::find(offered, item.entry) != offered.end()) menu.push_back(item);
  // A separator only between two groups.
  if (!menu.empty()) menu.front().apart = false;
  return menu;
}

}  // namespace brisel
