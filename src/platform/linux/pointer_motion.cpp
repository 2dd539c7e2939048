#include "platform/linux/pointer_motion.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <gdk/gdkx.h>

#include <array>

namespace brisel {

namespace {

// Selects (or, with `on` false, stops) the raw motion events on the root
// window; answers whether the server took the request.
bool select_raw_motion(GdkDisplay* gdk, bool on) {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk);
  std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> bits{};
  if (on) XISetMask(bits.data(), XI_RawMotion);
  XIEventMask mask{XIAllMasterDevices, static_cast<int>(bits.size()), bits.data()};
  gdk_x11_display_error_trap_push(gdk);
  XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
  return gdk_x11_display_error_trap_pop(gdk) == 0;
}

GdkFilterReturn on_event(GdkXEvent* native, GdkEvent*, gpointer data) {
  auto* xevent = static_cast<XEvent*>(native);
  auto* self = static_cast<PointerMotion*>(data);
  if (xevent->type != GenericEvent || xevent->xcookie.evtype != XI_RawMotion) return GDK_FILTER_CONTINUE;
  return self->take(xevent->xcookie.extension) ? GDK_FILTER_REMOVE : GDK_FILTER_CONTINUE;
}

}  // namespace

bool PointerMotion::start(std::function<void()> moved) {
  GdkDisplay* gdk = gdk_display_get_default();
  if (!gdk || !GDK_IS_X11_DISPLAY(gdk)) return false;
  int opcode = 0, event = 0, error = 0;
  if (!XQueryExtension(GDK_DISPLAY_XDISPLAY(gdk), "XInputExtension", &opcode, &event, &error)) return false;
  // Selected again at each start: a later change of the root window's events
  // through GDK may have cleared it. GDK has already announced the XInput
  // version it speaks; a server without version 2 refuses the request.
  if (!select_raw_motion(gdk, true)) {
    stop();
    return false;
  }
  if (opcode_ < 0) gdk_window_add_filter(nullptr, on_event, this);
  opcode_ = opcode;
  moved_ = std::move(moved);
  return true;
}

void PointerMotion::stop() {
  if (opcode_ < 0) return;
  gdk_window_remove_filter(nullptr, on_event, this);
  opcode_ = -1;
  moved_ = nullptr;
  if (GdkDisplay* gdk = gdk_display_get_default(); gdk && GDK_IS_X11_DISPLAY(gdk)) (void)select_raw_motion(gdk, false);
}

bool PointerMotion::take(int extension) {
  if (extension != opcode_) return false;
  if (auto moved = moved_) moved();  // a copy: the call may stop the watch
  return true;
}

}  // namespace brisel
