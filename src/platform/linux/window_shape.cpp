/*
 * Sets and clears server-side window shapes through the X shape extension. Shaping asks can_shape
 * first and reports a refusal, while unshape has no result and skips a window that is missing or
 * not on X11.
 */
#include "platform/linux/window_shape.h"

#include <gdk/gdkx.h>

#include <vector>

namespace brisel {

bool can_shape(GtkWidget* window) {
  // A widget that is not realized has no GdkWindow, so it counts as one that cannot be shaped.
  GdkWindow* gdk = gtk_widget_get_window(window);
  if (!gdk || !GDK_IS_X11_WINDOW(gdk)) return false;
  int event_base = 0, error_base = 0;
  return XShapeQueryExtension(GDK_WINDOW_XDISPLAY(gdk), &event_base, &error_base) != 0;
}

bool shape_to(GtkWidget* window, int kind, std::span<const ShapeRect> rects) {
  if (!can_shape(window)) return false;
  GdkWindow* gdk = gtk_widget_get_window(window);
  std::vector<XRectangle> xrects;
  xrects.reserve(rects.size());
  for (const ShapeRect& r : rects)
    xrects.push_back({static_cast<short>(r.x), static_cast<short>(r.y), static_cast<unsigned short>(r.width),
                      static_cast<unsigned short>(r.height)});
  // ShapeSet replaces the former shape of this kind, so rectangles from earlier calls do not add
  // up.
  XShapeCombineRectangles(GDK_WINDOW_XDISPLAY(gdk), GDK_WINDOW_XID(gdk), kind, 0, 0, xrects.data(),
                          static_cast<int>(xrects.size()), ShapeSet, Unsorted);
  return true;
}

void unshape(GtkWidget* window, int kind) {
  GdkWindow* gdk = gtk_widget_get_window(window);
  if (gdk && GDK_IS_X11_WINDOW(gdk)) XShapeCombineMask(GDK_WINDOW_XDISPLAY(gdk), GDK_WINDOW_XID(gdk), kind, 0, 0, None, ShapeSet);
}

}  // namespace brisel
