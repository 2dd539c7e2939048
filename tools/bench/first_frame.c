// Watches the X server for the first frame a program shows with content.
//
//   first_frame PID [TIMEOUT_MS]
//
// Polls the screen every few milliseconds. For the first top-level window of
// process PID (by _NET_WM_PID) that is viewable and not shaped to nothing (a
// window can be mapped but hidden behind an empty shape while it draws) it prints
//   mapped <unix ms> <window>
// and for the first screen capture of such a window that is not one uniform
// colour inside its rounded corners (an empty window, dark or light, with or
// without a rounded backdrop, is uniform there)
//   content <unix ms> <window>
// then ends with status 0; with status 1 when TIMEOUT_MS (default 30000) pass first.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kStepMs = 15, kCornerInset = 24 };

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static long window_pid(Display *display, Window w, Atom pid_atom) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char *data = NULL;
  long pid = -1;
  if (XGetWindowProperty(display, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data && count == 1 && format == 32)
    pid = *(long *)data;
  if (data) XFree(data);
  return pid;
}

// Whether the window is viewable and shows at least one pixel: a window whose
// bounding shape is empty is on the server's screen but not on the user's.
static int shown(Display *display, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, w, &a) || a.map_state != IsViewable) return 0;
  int shaped = 0, clip_shaped = 0;
  int bx, by, cx, cy;
  unsigned bw, bh, cw, ch;
  if (!XShapeQueryExtents(display, w, &shaped, &bx, &by, &bw, &bh, &clip_shaped, &cx, &cy, &cw, &ch)) return 1;
  return !shaped || (bw > 0 && bh > 0);
}

// Whether the part of the screen the window covers holds more than one colour.
static int has_content(Display *display, Window root, Window w) {
  XWindowAttributes a;
  if (!shown(display, w) || !XGetWindowAttributes(display, w, &a) || a.width < 2 || a.height < 2) return 0;
  int x, y;
  Window child;
  XTranslateCoordinates(display, w, root, 0, 0, &x, &y, &child);
  XWindowAttributes r;
  XGetWindowAttributes(display, root, &r);
  int inset = kCornerInset;
  if (inset > a.width / 4) inset = a.width / 4;
  if (inset > a.height / 4) inset = a.height / 4;
  x += inset, y += inset;
  int width = a.width - 2 * inset, height = a.height - 2 * inset;
  int x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
  int x1 = x + width > r.width ? r.width : x + width, y1 = y + height > r.height ? r.height : y + height;
  if (x1 - x0 < 2 || y1 - y0 < 2) return 0;
  XImage *image = XGetImage(display, root, x0, y0, (unsigned)(x1 - x0), (unsigned)(y1 - y0), AllPlanes, ZPixmap);
  if (!image) return 0;
  unsigned long first = XGetPixel(image, 0, 0);
  int differs = 0;
  for (int j = 0; j < image->height && !differs; ++j)
    for (int i = 0; i < image->width; ++i)
      if (XGetPixel(image, i, j) != first) {
        differs = 1;
        break;
      }
  XDestroyImage(image);
  return differs;
}

// Visits the program's windows among the root's children and their children
// (a window manager puts each top-level window inside a frame of its own).
static Window find(Display *display, Window root, Window parent, long pid, Atom pid_atom, int depth, int want_content,
                   int *mapped) {
  Window r, p, *children = NULL, found = 0;
  unsigned n = 0;
  if (!XQueryTree(display, parent, &r, &p, &children, &n)) return 0;
  for (unsigned i = n; i-- > 0 && !found;) {  // top of the stack first
    Window w = children[i];
    if (window_pid(display, w, pid_atom) == pid) {
      if (shown(display, w)) {
        *mapped = 1;
        if (!want_content || has_content(display, root, w)) found = w;
      }
    } else if (depth < 2) {
      found = find(display, root, w, pid, pid_atom, depth + 1, want_content, mapped);
    }
  }
  if (children) XFree(children);
  return found;
}

static int ignore_errors(Display *display, XErrorEvent *event) {
  (void)display;
  (void)event;
  return 0;  // a window went away between two requests
}

int main(int argc, char **argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s PID [TIMEOUT_MS]\n", argv[0]);
    return 2;
  }
  long pid = atol(argv[1]);
  double deadline = now_ms() + (argc > 2 ? atof(argv[2]) : 30000);
  Display *display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "first_frame: no X display\n");
    return 2;
  }
  XSetErrorHandler(ignore_errors);
  Window root = DefaultRootWindow(display);
  Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  int reported_map = 0;
  struct timespec step = {0, kStepMs * 1000000L};
  while (now_ms() < deadline) {
    int mapped = 0;
    Window w = find(display, root, root, pid, pid_atom, 0, 1, &mapped);
    XSync(display, False);
    double t = now_ms();
    if (mapped && !reported_map) {
      Window m = w ? w : find(display, root, root, pid, pid_atom, 0, 0, &mapped);
      printf("mapped %.1f 0x%lx\n", t, m);
      reported_map = 1;
    }
    if (w) {
      printf("content %.1f 0x%lx\n", t, w);
      return 0;
    }
    fflush(stdout);
    nanosleep(&step, NULL);
  }
  return 1;
}
