#pragma once
// The tray as a StatusNotifierItem on the session bus, its menu over the D-Bus
// menu protocol (com.canonical.dbusmenu): what Plasma, GNOME's AppIndicator
// extension and most panels show, Wayland sessions included.
//
// Written on GDBus rather than on libayatana-appindicator: that library never
// hands a primary click (Activate) to the program, it opens the menu instead,
// while the icon's primary click must reach the program's own handler.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/shell_handlers.h"

namespace brisel {

class StatusNotifier {
 public:
  struct Callbacks {
    std::function<void(const TrayIconEvent&)> icon;  // Activate and SecondaryActivate, as clicks
    std::function<void(std::string_view)> item;      // a menu item chosen, by id
    // A panel without menu support asks for it, at this point of the screen.
    std::function<void(int x, int y)> context_menu;
    // Whether a watcher shows the item: called once the bus has answered,
    // then whenever a watcher appears or goes away.
    std::function<void(bool)> shown;
  };

  // Connects to the session bus in the background, on a connection of its
  // own that goes with it; `picture` is copied.
  StatusNotifier(std::span<const TrayItem> items, std::string_view tooltip, GdkPixbuf* picture, Callbacks callbacks);
  ~StatusNotifier();
  StatusNotifier(const StatusNotifier&) = delete;
  StatusNotifier& operator=(const StatusNotifier&) = delete;

 private:
  static void on_bus(GObject*, GAsyncResult* result, gpointer self);
  static void on_watcher(GDBusConnection*, const char*, const char*, gpointer self);
  static void on_no_watcher(GDBusConnection*, const char*, gpointer self);
  static void on_registered(GObject* bus, GAsyncResult* result, gpointer attempt);
  static gboolean on_retry(gpointer self);
  static void on_item_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                           GVariant* args, GDBusMethodInvocation* call, gpointer self);
  static GVariant* item_property(GDBusConnection*, const char*, const char*, const char*, const char* name,
                                 GError**, gpointer self);
  static void on_menu_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                           GVariant* args, GDBusMethodInvocation* call, gpointer self);
  static GVariant* menu_property(GDBusConnection*, const char*, const char*, const char*, const char* name,
                                 GError**, gpointer self);
  bool export_objects();
  void register_item();
  void stop_retrying();
  void show(bool on);
  GVariant* entry_layout(int id) const;
  GVariant* entry_properties(int id) const;
  bool choose(int id, std::string_view event);

  std::vector<TrayItem> items_;  // menu entry ids are index + 1; 0 is the root
  std::string tooltip_;
  GVariant* pixmap_ = nullptr;   // a(iiay), floating reference sunk
  Callbacks callbacks_;
  GCancellable* cancel_ = g_cancellable_new();
  GDBusConnection* bus_ = nullptr;
  unsigned item_object_ = 0;
  unsigned menu_object_ = 0;
  unsigned watch_ = 0;
  // Registration: some watchers own their name a moment before their object
  // answers, so a refused registration is tried again while the watcher stays.
  bool watched_ = false;
  unsigned attempt_ = 0;  // numbers the registration calls; an answer to an older one is stale
  guint retry_ = 0;       // the timer of the next try
  guint backoff_ms_ = 0;
};

}  // namespace brisel
