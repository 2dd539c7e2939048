#include "platform/linux/veil.h"

#include <utility>

#include "platform/linux/window_shape.h"

namespace brisel {

namespace {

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
  // Nothing drawn and no clicks taken. The shapes are set on the X window
  // itself: a shape given through GTK is applied only after the map, and GTK
  // then stops drawing the window, which would stop the page's frames too.
  if (!shape_to(window, ShapeBounding, {}) || !shape_to(window, ShapeInput, {})) return false;
  gtk_widget_show(window);
  return true;
}

void lift_veil(GtkWidget* window) {
  unshape(window, ShapeBounding);
  unshape(window, ShapeInput);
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
