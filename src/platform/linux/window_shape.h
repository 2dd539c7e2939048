#pragma once
// A window's shapes on the X server: the part of it that is drawn (bounding)
// and the part that takes clicks (input), set on the X window itself so that
// GTK goes on drawing it whole.
#include <X11/extensions/shape.h>
#include <gtk/gtk.h>

#include <span>

#include "platform/visible_parts.h"

namespace brisel {

// Whether the realized `window` can be shaped: an X11 window on a server with the shape extension.
bool can_shape(GtkWidget* window);
// Sets the shape of `kind` (ShapeBounding or ShapeInput) to `rects` in device
// pixels; no rects leave nothing of that kind. False where the window cannot be shaped.
bool shape_to(GtkWidget* window, int kind, std::span<const ShapeRect> rects);
// Gives the shape of `kind` back the window's whole rectangle.
void unshape(GtkWidget* window, int kind);

}  // namespace brisel
