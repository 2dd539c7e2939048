/*
 * Replaces the content of the web view's right-click menu with a chosen set of editing entries.
 * The handler notes which known entries the web view offers and which are enabled, and lets
 * `edit_menu` decide what to show for the spot clicked. It then empties the menu and refills it
 * with new stock items under the program's labels.
 */
#include "platform/linux/context_menu.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/edit_menu.h"

namespace brisel {

namespace {

// Read in both directions, so each action and each entry may appear once: the first match wins.
constexpr std::pair<WebKitContextMenuAction, EditEntry> kStock[] = {
    {WEBKIT_CONTEXT_MENU_ACTION_CUT, EditEntry::Cut},
    {WEBKIT_CONTEXT_MENU_ACTION_COPY, EditEntry::Copy},
    {WEBKIT_CONTEXT_MENU_ACTION_PASTE, EditEntry::Paste},
    {WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT, EditEntry::PasteAsPlainText},
    {WEBKIT_CONTEXT_MENU_ACTION_DELETE, EditEntry::Delete},
    {WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL, EditEntry::SelectAll},
};

std::optional<EditEntry> entry_of(WebKitContextMenuAction action) {
  for (auto [stock, entry] : kStock)
    if (stock == action) return entry;
  return std::nullopt;
}

WebKitContextMenuAction stock_of(EditEntry entry) {
  for (auto [stock, e] : kStock)
    if (e == entry) return stock;
  return WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION;
}

bool enabled(WebKitContextMenuItem* item) {
  GAction* action = webkit_context_menu_item_get_gaction(item);
  // An item without an action counts as usable.
  return !action || g_action_get_enabled(action);
}

gboolean on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult* hit, gpointer) {
  std::vector<EditEntry> offered;
  std::vector<EditEntry> usable;
  for (GList* l = webkit_context_menu_get_items(menu); l; l = l->next) {
    auto* item = WEBKIT_CONTEXT_MENU_ITEM(l->data);
    auto entry = entry_of(webkit_context_menu_item_get_stock_action(item));
    // Whatever is not in the table is passed over, and so is missing from the rebuilt menu.
    if (!entry) continue;
    offered.push_back(*entry);
    if (enabled(item)) usable.push_back(*entry);
  }
  auto shown = edit_menu(webkit_hit_test_result_context_is_editable(hit), offered);
  if (shown.empty()) return TRUE;  // handled: no menu
  // Emptied only now, because the loop above reads the old items. `offered` and `usable` hold
  // plain enum values and outlast them.
  webkit_context_menu_remove_all(menu);
  for (const EditMenuItem& it : shown) {
    if (it.apart) webkit_context_menu_append(menu, webkit_context_menu_item_new_separator());
    WebKitContextMenuItem* item =
        webkit_context_menu_item_new_from_stock_action_with_label(stock_of(it.entry), std::string(it.label).c_str());
    // Greyed out as the web view had it (nothing selected to cut, nothing to paste).
    GAction* action = webkit_context_menu_item_get_gaction(item);
    // The check also fails on null, so an item without a simple action keeps its state.
    if (G_IS_SIMPLE_ACTION(action))
      g_simple_action_set_enabled(G_SIMPLE_ACTION(action), std::ranges::find(usable, it.entry) != usable.end());
    webkit_context_menu_append(menu, item);
  }
  // Lets the web view show the menu as refilled.
  return FALSE;
}

}  // namespace

void use_edit_menu(WebKitWebView* view) { g_signal_connect(view, "context-menu", G_CALLBACK(on_context_menu), nullptr); }

}  // namespace brisel
