/*
 * Checks edit_menu by turning its items into one string, so a table row compares labels, order and
 * separators at once. A menu outside a text field comes out empty whatever is offered.
 */
#include "platform/edit_menu.h"

#include <gtest/gtest.h>

#include <string>

namespace brisel {
namespace {

// The labels as the menu shows them, a separator as "|".
std::string shown(const std::vector<EditMenuItem>& menu) {
  std::string text;
  for (const EditMenuItem& item : menu) {
    if (!text.empty()) text += item.apart ? " | " : ", ";
    text += item.label;
  }
  return text;
}

TEST(EditMenu, OnlyEditingEntriesInSpanishAndOnlyInTextFields) {
  using enum EditEntry;
  struct Case {
    const char* what;
    bool editable;
    std::vector<EditEntry> offered;
    const char* menu;
  };
  // The first row offers the entries in reverse, yet the menu comes out in its own order: the
  // offered list decides what appears, not where. Selecting all is set apart only when something
  // stands before it.
  const Case cases[] = {
      {"a text field, in the web view's order", true, {SelectAll, Delete, Paste, Copy, Cut},
       "Cortar, Copiar, Pegar, Borrar | Seleccionar todo"},
      {"rich text adds plain pasting", true, {Cut, Copy, Paste, PasteAsPlainText, Delete, SelectAll},
       "Cortar, Copiar, Pegar, Pegar sin formato, Borrar | Seleccionar todo"},
      {"only selecting all: no separator before it", true, {SelectAll}, "Seleccionar todo"},
      {"a text field offering nothing to edit", true, {}, ""},
      {"outside text fields, whatever is offered", false, {Cut, Copy, Paste, SelectAll}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(edit_menu(c.editable, c.offered)), c.menu) << c.what;
}

}  // namespace
}  // namespace brisel
