/*
 * Builds the monitor list from one of two sources, both turned into physical pixels. read_monitors
 * asks RandR directly when the display is X11 and the server has version 1.5 or later; in other
 * cases, or when that request fails, it converts GDK's list by the display's integer scale. The
 * RandR path still reads GDK's list, because the work areas come from there, and pairs the two by
 * identical frames.
 */
#include "platform/linux/monitor_list.h"

#include <X11/extensions/Xrandr.h>
#include <gdk/gdkx.h>

#include <algorithm>

namespace brisel {

namespace {

// On X11 one scale serves every monitor.
int display_scale(GdkDisplay* display) {
  GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(display));
  return root ? std::max(1, gdk_window_get_scale_factor(root)) : 1;
}

// Clamps before the cast, since a width of -1 would otherwise become 4294967295.
std::uint32_t size_of(int v) { return static_cast<std::uint32_t>(std::max(0, v)); }

// With s = 2, a GDK frame 1920 wide at x = 1920 becomes 3840 wide at x = 3840.
Monitor from_gdk(GdkMonitor* monitor, int s) {
  GdkRectangle frame, work;
  gdk_monitor_get_geometry(monitor, &frame);
  gdk_monitor_get_workarea(monitor, &work);
  Monitor m;
  // The model may be null, which a std::string must not be assigned.
  if (const char* model = gdk_monitor_get_model(monitor)) m.name = model;
  m.x = frame.x * s;
  m.y = frame.y * s;
  m.width = size_of(frame.width * s);
  m.height = size_of(frame.height * s);
  m.work = {work.x * s, work.y * s, size_of(work.width * s), size_of(work.height * s)};
  m.scale = s;
  return m;
}

MonitorList from_gdk(GdkDisplay* display, int s) {
  MonitorList list;
  GdkMonitor* primary = gdk_display_get_primary_monitor(display);
  for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i) {
    GdkMonitor* m = gdk_display_get_monitor(display, i);
    if (!m) continue;
    // The index counts the monitors pushed so far, not i, so a skipped entry does not shift it.
    if (m == primary) list.primary = list.monitors.size();
    list.monitors.push_back(from_gdk(m, s));
  }
  return list;
}

bool has_monitor_requests(Display* x) {
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(x, &event_base, &error_base) || !XRRQueryVersion(x, &major, &minor)) return false;
  // XRRGetMonitors came with RandR 1.5: 1.4 answers false, 1.5 and 2.0 answer true.
  return major > 1 || (major == 1 && minor >= 5);
}

}  // namespace

MonitorList read_monitors(GdkDisplay* display) {
  const int s = display_scale(display);
  if (!GDK_IS_X11_DISPLAY(display)) return from_gdk(display, s);
  Display* x = GDK_DISPLAY_XDISPLAY(display);
  if (!has_monitor_requests(x)) return from_gdk(display, s);

  // Without the trap, an X error from the request would reach GDK's handler, which ends the
  // program.
  gdk_x11_display_error_trap_push(display);
  int count = 0;
  XRRMonitorInfo* info = XRRGetMonitors(x, DefaultRootWindow(x), True, &count);
  if (gdk_x11_display_error_trap_pop(display) != 0 || !info) {
    if (info) XRRFreeMonitors(info);
    return from_gdk(display, s);
  }

  // GDK knows the work areas; a monitor it does not know yet gets its whole frame.
  MonitorList known = from_gdk(display, s);
  MonitorList list;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& r = info[i];
    Monitor m;
    gdk_x11_display_error_trap_push(display);
    // An unnamed monitor keeps the default name. Looking up an atom is a request of its own, so it
    // has its own trap.
    if (char* name = r.name != None ? XGetAtomName(x, r.name) : nullptr) {
      m.name = name;
      XFree(name);
    }
    gdk_x11_display_error_trap_pop_ignored(display);
    m.x = r.x;
    m.y = r.y;
    m.width = size_of(r.width);
    m.height = size_of(r.height);
    m.work = {m.x, m.y, m.width, m.height};
    m.scale = s;
    for (const Monitor& k : known.monitors)
      if (k.x == m.x && k.y == m.y && k.width == m.width && k.height == m.height) m.work = k.work;
    if (r.primary) list.primary = list.monitors.size();
    list.monitors.push_back(std::move(m));
  }
  XRRFreeMonitors(info);
  return list;
}

}  // namespace brisel
