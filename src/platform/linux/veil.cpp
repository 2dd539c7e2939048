#include "platform/linux/veil.h"

#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>

#include <utility>

namespace brisel {

namespace {

// Sets both the shape drawn (bounding) and the shape that takes clicks (input).
void set_shapes(GdkWindow* gdk, bool empty) {
  Display* display = GDK_WINDOW_XDISPLAY(gdk);
  Window xid = GDK_WINDOW_XID(gdk);
  for (int kind : {ShapeBounding, ShapeInput})
    if (empty)
      XShapeCombineRectangles(display, xid, kind, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    else
      XShapeCombineMask(display, xid, kind, 0, 0, None, ShapeSet);
}

// A wait for the page's frame, bounded. The script's answer always comes (an
// error when the view or its process goes), so it frees the wait.
struct FrameWait {
  std::function<void()> done;
  guint bound = 0;

  void finish() {
    if (done) std::exchange(done, nullptr)();
  }
};

}  // namespace

bool map_veiled(GtkWidget* window) {
  // The shape is set on the X window itself: a shape given through GTK is
  // applied only after the map, and GTK then stops drawing the window, which
  // would stop the page's frames too.
  GdkWindow* gdk = gtk_widget_get_window(window);
  if (!gdk || !GDK_IS_X11_WINDOW(gdk)) return false;
  int event_base = 0, error_base = 0;
  if (!XShapeQueryExtension(GDK_WINDOW_XDISPLAY(gdk), &event_base, &error_base)) return false;
  set_shapes(gdk, true);
  gtk_widget_show(window);
  return true;
}

void lift_veil(GtkWidget* window) {
  if (GdkWindow* gdk = gtk_widget_get_window(window); gdk && GDK_IS_X11_WINDOW(gdk)) set_shapes(gdk, false);
}

void after_next_frame(WebKitWebView* view, std::function<void()> done) {
  auto* wait = new FrameWait{std::move(done)};
  wait->bound = g_timeout_add(
      kFramesMostMs,
      [](gpointer data) -> gboolean {
        auto* w = static_cast<FrameWait*>(data);
        w->bound = 0;
        w->finish();
        return G_SOURCE_REMOVE;
      },
      wait);
  webkit_web_view_call_async_javascript_function(
      view, "return new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))));", -1,
      nullptr, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        if (JSCValue* value =
                webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, nullptr))
          g_object_unref(value);
        auto* w = static_cast<FrameWait*>(data);
        if (w->bound) g_source_remove(w->bound);
        w->finish();
        delete w;
      },
      wait);
}

}  // namespace brisel
