#pragma once
// The menu of a right click in a page (see platform/edit_menu.h).
#include <webkit2/webkit2.h>

namespace brisel {

// Replaces the web view's own menu with the program's: editing entries in
// text fields, nothing elsewhere. A page that handles the right click itself
// keeps doing so: the web view asks for its menu only when the page did not.
void use_edit_menu(WebKitWebView* view);

}  // namespace brisel
