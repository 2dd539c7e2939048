#pragma once
// The tray icon and its menu: a StatusNotifierItem while the session has a
// watcher for one, else the XEmbed icon of desktops with a system tray.
#include <gtk/gtk.h>

#include <expected>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "ipc/result.h"
#include "platform/host.h"
#include "platform/linux/status_notifier.h"

namespace brisel {

class GtkShell;

class Tray {
 public:
  static Result<std::unique_ptr<Tray>> make(GtkShell& shell, std::span<const TrayItem> items,
                                            std::string_view tooltip,
                                            std::span<const unsigned char> png);
  ~Tray();

 private:
  explicit Tray(GtkShell& shell) : shell_(shell) {}
  GtkShell& shell_;
  GtkStatusIcon* icon_ = nullptr;
  GtkWidget* menu_ = nullptr;
  std::unique_ptr<StatusNotifier> notifier_;

  static gboolean on_button(GtkStatusIcon*, GdkEventButton* event, gpointer data);
  static void on_popup_menu(GtkStatusIcon*, guint button, guint time, gpointer data);
  void pop_up_at(int x, int y);
};

}  // namespace brisel
