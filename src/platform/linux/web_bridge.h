#pragma once
// Everything between the shell and the web views: the app scheme, the
// script that gives the page its host object, calls and events.
#include <webkit2/webkit2.h>

#include <string_view>

#include "ipc/json.h"

namespace brisel {

class GtkShell;
struct ShellWindow;

class WebBridge {
 public:
  static void register_scheme(GtkShell& shell, WebKitWebContext* context);
  static void allow_automation(GtkShell& shell, WebKitWebContext* context);
  // The settings every view shares (developer tools only under automation).
  static WebKitSettings* new_settings(bool automation);
  // A view for `window`; views after the first are related to it and share its web process.
  static WebKitWebView* create_view(GtkShell& shell, ShellWindow& window, WebKitWebView* related);
  static void deliver(ShellWindow& window, std::string_view event, const OrderedJson& payload);
};

}  // namespace brisel
