/*
 * Builds the tray in two forms at once, a GTK status icon with a GTK menu and a notifier on the
 * bus, and shows the first only while the second is not displayed. Clicks and menu choices from
 * either form end in the same shell handlers, so the program need not know which is in use.
 * Signals and callbacks hold plain pointers to the shell and the tray: the shell must outlive the
 * tray, and the tray must stay at its heap address.
 */
#include "platform/linux/tray.h"

#include "platform/linux/shell.h"

namespace brisel {

namespace {

// Belongs to the signal connection of one menu entry and is deleted with it. The id is a copy
// because the menu outlives the list passed to `make`.
struct ItemData {
  GtkShell* shell;
  std::string id;
};

void on_item(GtkMenuItem*, gpointer data) {
  auto* item = static_cast<ItemData*>(data);
  item->shell->handlers().tray_menu(item->id);
}

// On success the caller owns the pixbuf. The loader owns the one it returns, so a reference is
// taken before the loader is released. Closing is part of the decoding: a truncated image may be
// reported only there.
Result<GdkPixbuf*> decode_png(std::span<const unsigned char> png) {
  GError* error = nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", &error);
  if (loader && gdk_pixbuf_loader_write(loader, png.data(), png.size(), &error) &&
      gdk_pixbuf_loader_close(loader, &error)) {
    GdkPixbuf* pixbuf = GDK_PIXBUF(g_object_ref(gdk_pixbuf_loader_get_pixbuf(loader)));
    g_object_unref(loader);
    return pixbuf;
  }
  std::string text = error ? error->message : "no se pudo leer el ícono";
  if (error) g_error_free(error);
  if (loader) g_object_unref(loader);
  return std::unexpected(text);
}

}  // namespace

Result<std::unique_ptr<Tray>> Tray::make(GtkShell& shell, std::span<const TrayItem> items,
                                         std::string_view tooltip,
                                         std::span<const unsigned char> png) {
  // Owned from the start, so an early return below destroys the half-built tray; the destructor
  // skips what was not made yet.
  std::unique_ptr<Tray> tray(new Tray(shell));
  tray->menu_ = gtk_menu_new();
  g_object_ref_sink(tray->menu_);
  for (const TrayItem& item : items) {
    GtkWidget* widget = item.id.empty() ? gtk_separator_menu_item_new()
                                        : gtk_menu_item_new_with_label(item.label.c_str());
    if (!item.id.empty())
      g_signal_connect_data(widget, "activate", G_CALLBACK(on_item), new ItemData{&shell, item.id},
                            [](gpointer d, GClosure*) { delete static_cast<ItemData*>(d); }, GConnectFlags(0));
    gtk_menu_shell_append(GTK_MENU_SHELL(tray->menu_), widget);
  }
  // For a menu this makes the entries visible without opening it.
  gtk_widget_show_all(tray->menu_);

  auto picture = decode_png(png);
  if (!picture) return std::unexpected(picture.error());
  tray->icon_ = gtk_status_icon_new_from_pixbuf(*picture);
  if (!tray->icon_) {
    g_object_unref(*picture);
    return std::unexpected(std::string("no se pudo crear el ícono de la bandeja"));
  }
  gtk_status_icon_set_name(tray->icon_, "brisel");
  gtk_status_icon_set_tooltip_text(tray->icon_, std::string(tooltip).c_str());
  g_signal_connect(tray->icon_, "button-press-event", G_CALLBACK(on_button), tray.get());
  g_signal_connect(tray->icon_, "button-release-event", G_CALLBACK(on_button), tray.get());
  g_signal_connect(tray->icon_, "popup-menu", G_CALLBACK(on_popup_menu), tray.get());
  // Hidden until the bus has answered: the XEmbed icon shows only while no
  // watcher shows the item, so the tray never holds two.
  gtk_status_icon_set_visible(tray->icon_, FALSE);
  // The icon and menu must be ready before this point, as the notifier may call `shown` while it
  // is still being constructed. A bare pointer is enough because the tray owns the notifier.
  Tray* self = tray.get();
  tray->notifier_ = std::make_unique<StatusNotifier>(
      items, tooltip, *picture,
      StatusNotifier::Callbacks{
          .icon = [&shell](const TrayIconEvent& e) { shell.handlers().tray_icon(e); },
          .item = [&shell](std::string_view id) { shell.handlers().tray_menu(id); },
          .context_menu = [self](int x, int y) { self->pop_up_at(x, y); },
          .shown = [self](bool on) { gtk_status_icon_set_visible(self->icon_, !on); },
      });
  g_object_unref(*picture);
  return tray;
}

Tray::~Tray() {
  // Goes first because its callbacks use the icon and the menu; left to member destruction, it
  // would outlive both.
  notifier_.reset();
  if (icon_) g_object_unref(icon_);
  if (menu_) g_object_unref(menu_);
}

// Presses and releases both come here. A double click is an extra press event between the second
// press and its release, and is reported with state Down. Buttons other than 1 and 2 count as
// secondary.
gboolean Tray::on_button(GtkStatusIcon*, GdkEventButton* event, gpointer data) {
  auto* tray = static_cast<Tray*>(data);
  TrayIconEvent e;
  e.kind = event->type == GDK_2BUTTON_PRESS ? TrayIconEvent::Kind::DoubleClick : TrayIconEvent::Kind::Click;
  e.button = event->button == 1   ? TrayIconEvent::Button::Primary
             : event->button == 2 ? TrayIconEvent::Button::Middle
                                  : TrayIconEvent::Button::Secondary;
  e.state = event->type == GDK_BUTTON_RELEASE ? TrayIconEvent::State::Up : TrayIconEvent::State::Down;
  tray->shell_.handlers().tray_icon(e);
  return e.button == TrayIconEvent::Button::Primary;  // the menu opens on the secondary click only
}

// A panel's host asks over the bus, with no event of ours to anchor the menu
// to: it opens at the screen point the host names (in device pixels), on a
// press made up for it so that GTK has a device and a time for its grab.
void Tray::pop_up_at(int x, int y) {
  GdkWindow* root = gdk_get_default_root_window();
  int scale = gdk_window_get_scale_factor(root);
  // GDK works in logical pixels: at scale 2 the point 2400, 60 becomes 1200, 30.
  GdkRectangle point{x / scale, y / scale, 1, 1};
  GdkEvent* press = gdk_event_new(GDK_BUTTON_PRESS);
  // Freeing the event also releases its window, so it gets a reference of its own.
  press->button.window = GDK_WINDOW(g_object_ref(root));
  press->button.time = GDK_CURRENT_TIME;
  press->button.x_root = point.x;
  press->button.y_root = point.y;
  gdk_event_set_device(press, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(root))));
  gtk_menu_popup_at_rect(GTK_MENU(menu_), root, &point, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, press);
  gdk_event_free(press);
}

void Tray::on_popup_menu(GtkStatusIcon*, guint, guint, gpointer data) {
  auto* tray = static_cast<Tray*>(data);
  // With no event given, GTK uses the one being handled, here the click that raised this signal.
  gtk_menu_popup_at_pointer(GTK_MENU(tray->menu_), nullptr);
}

}  // namespace brisel
