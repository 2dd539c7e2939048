#pragma once
// A window on the X server that the user does not see yet: mapped behind an
// empty shape. WebKit draws nothing for an unmapped window, and its first
// drawing (its GL surface, the shaders of the page's layers) takes some hundred
// milliseconds; a veiled window lets that happen while the page gets ready, so
// the window shows its page whole at once when the veil is lifted.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>

namespace brisel {

// Gives the realized, unmapped `window` an empty shape (nothing drawn, no
// clicks taken) and maps it; false, with nothing done, where a window cannot
// be shaped (not X11, or a server without the shape extension).
bool map_veiled(GtkWidget* window);

// Gives `window` back its whole rectangle.
void lift_veil(GtkWidget* window);

// Runs `done` once the page in `view` has drawn a frame begun after this call
// (two animation frames: the second starts once the first is drawn), or after
// kFramesMostMs when the page draws none (a page that hangs or failed to load).
void after_next_frame(WebKitWebView* view, std::function<void()> done);
constexpr unsigned kFramesMostMs = 1000;

}  // namespace brisel
