/*
 * Reads and changes window geometry through GTK, converting between GTK's application pixels and
 * the scaled pixels that callers use. Methods that take a window label go through `with_window`,
 * which finds the widget or fails with an error, so their bodies always have a widget to work on.
 * Positions and sizes are multiplied by the window's whole-number scale when read and divided by
 * it when written. A window that is not mapped is answered from the position and size GTK holds
 * for it. The pointer belongs to no window and takes its scale from the root window.
 */
#include "platform/linux/gtk_screens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/linux/monitor_list.h"

namespace brisel {

namespace {

// What the X protocol carries: 16-bit signed positions, sizes up to 32767.
constexpr std::int64_t kMinX11 = -32768, kMaxX11 = 32767;

// At least 1, since callers also divide by it.
int scale_of(GtkWidget* window) { return std::max(1, gtk_widget_get_scale_factor(window)); }

// The window's frame in application pixels: where it is, or where it will be
// put when it is shown.
GdkRectangle frame_of(GtkWidget* widget) {
  GdkRectangle r{};
  GdkWindow* gdk = gtk_widget_get_window(widget);
  // A GDK window can exist before it is mapped, so both are checked. The extents include the
  // window manager's decoration.
  if (gdk && gtk_widget_get_mapped(widget)) {
    gdk_window_get_frame_extents(gdk, &r);
    return r;
  }
  gtk_window_get_position(GTK_WINDOW(widget), &r.x, &r.y);
  gtk_window_get_size(GTK_WINDOW(widget), &r.width, &r.height);
  return r;
}

std::string missing(std::string_view label) { return "no existe la ventana " + std::string(label); }

}  // namespace

template <class T>
Result<T> GtkScreens::with_window(std::string_view label, std::function<Result<T>(GtkWidget*)> body) {
  // Looked up on each call, and `body` runs before this returns, so lambdas may hold the caller's
  // `string_view`.
  GtkWidget* window = lookup_(label);
  if (!window) return std::unexpected(missing(label));
  return body(window);
}

Result<std::vector<Monitor>> GtkScreens::monitors(std::string_view window) {
  return with_window<std::vector<Monitor>>(window, [](GtkWidget* w) -> Result<std::vector<Monitor>> {
    // The window only selects the display; the whole list is returned whichever window asks.
    return read_monitors(gtk_widget_get_display(w)).monitors;
  });
}

Result<std::optional<Monitor>> GtkScreens::primary_monitor(std::string_view window) {
  return with_window<std::optional<Monitor>>(window, [](GtkWidget* w) -> Result<std::optional<Monitor>> {
    MonitorList list = read_monitors(gtk_widget_get_display(w));
    // Having no primary monitor is a successful empty answer, distinct from the error for a
    // missing window.
    if (!list.primary) return std::nullopt;
    return list.monitors[*list.primary];
  });
}

Result<std::optional<Monitor>> GtkScreens::current_monitor(std::string_view window) {
  // The monitor that holds the largest part of the window.
  return with_window<std::optional<Monitor>>(window, [](GtkWidget* w) -> Result<std::optional<Monitor>> {
    GdkRectangle frame = frame_of(w);
    // 64-bit, so that the products and areas below are computed without overflowing an int.
    const std::int64_t s = scale_of(w);
    const std::int64_t left = frame.x * s, top = frame.y * s;
    // A side of zero counts as one pixel, so a window that has no size yet can still overlap a
    // monitor.
    const std::int64_t right = left + std::max(1, frame.width) * s, bottom = top + std::max(1, frame.height) * s;
    std::optional<Monitor> best;
    std::int64_t best_area = 0;
    for (Monitor& m : read_monitors(gtk_widget_get_display(w)).monitors) {
      const std::int64_t mx = m.x, my = m.y;
      // Overlap is the nearer right edge minus the farther left edge. A window from 1800 to 2200
      // over monitors 0 to 1920 and 1920 to 3840 overlaps them by 120 and 280, so with equal
      // heights the second is chosen.
      std::int64_t width = std::min(right, mx + m.width) - std::max(left, mx);
      std::int64_t height = std::min(bottom, my + m.height) - std::max(top, my);
      // Each side is tested by itself because two negative ones would multiply into a positive
      // area. On a tie the earlier monitor stays.
      if (width <= 0 || height <= 0 || width * height <= best_area) continue;
      best_area = width * height;
      best = std::move(m);
    }
    // Empty when the window lies outside every monitor.
    return best;
  });
}

Result<double> GtkScreens::scale_factor(std::string_view window) {
  return with_window<double>(window, [](GtkWidget* w) -> Result<double> { return scale_of(w); });
}

Result<Point> GtkScreens::outer_position(std::string_view window) {
  return with_window<Point>(window, [](GtkWidget* w) -> Result<Point> {
    GdkRectangle frame = frame_of(w);
    int s = scale_of(w);
    return Point{frame.x * s, frame.y * s};
  });
}

Result<Size> GtkScreens::outer_size(std::string_view window) {
  return with_window<Size>(window, [](GtkWidget* w) -> Result<Size> {
    GdkRectangle frame = frame_of(w);
    auto s = static_cast<std::uint32_t>(scale_of(w));
    // Negative values are cut to 0 before the cast, which would otherwise turn them into huge
    // unsigned numbers.
    return Size{static_cast<std::uint32_t>(std::max(0, frame.width)) * s,
                static_cast<std::uint32_t>(std::max(0, frame.height)) * s};
  });
}

Result<Point> GtkScreens::inner_position(std::string_view window) {
  return with_window<Point>(window, [](GtkWidget* w) -> Result<Point> {
    int s = scale_of(w);
    GdkWindow* gdk = gtk_widget_get_window(w);
    if (gdk && gtk_widget_get_mapped(w)) {
      int x = 0, y = 0;
      // The origin of the content itself, whereas `frame_of` starts at the decoration around it.
      gdk_window_get_origin(gdk, &x, &y);
      return Point{x * s, y * s};
    }
    GdkRectangle frame = frame_of(w);  // not shown: no frame around the content
    return Point{frame.x * s, frame.y * s};
  });
}

Result<void> GtkScreens::set_position(std::string_view window, Point position) {
  return with_window<void>(window, [position](GtkWidget* w) -> Result<void> {
    const double s = scale_of(w);
    auto to_app = [s](std::int32_t v) {
      // Clamped first, then rounded down so that negative positions go the same way as positive
      // ones: at scale 2, -3 becomes -2 where a plain cast would give -1, and 40000 becomes 32767
      // / 2, so 16383.
      return static_cast<int>(std::floor(static_cast<double>(std::clamp<std::int64_t>(v, kMinX11, kMaxX11)) / s));
    };
    gtk_window_move(GTK_WINDOW(w), to_app(position.x), to_app(position.y));
    return {};
  });
}

Result<void> GtkScreens::set_size(std::string_view window, Size size) {
  return with_window<void>(window, [this, window, size](GtkWidget* w) -> Result<void> {
    const int s = scale_of(w);
    auto to_app = [s](std::uint32_t v) {
      // Rounded to the nearest pixel and kept between 1 and the limit divided by the scale. At
      // scale 2, 801 gives 401, 0 gives 1 and 40000 gives 16383.
      return std::clamp(static_cast<int>(std::lround(static_cast<double>(v) / s)), 1, static_cast<int>(kMaxX11) / s);
    };
    int width = to_app(size.width), height = to_app(size.height);
    // The window cannot be resized by the user, so it takes the size its content asks for.
    if (GtkWidget* content = gtk_bin_get_child(GTK_BIN(w))) gtk_widget_set_size_request(content, width, height);
    gtk_window_resize(GTK_WINDOW(w), width, height);
    // Optional hook, called after the new size has been asked for; a missing window never reaches
    // it.
    if (sized_) sized_(window);
    return {};
  });
}

Result<bool> GtkScreens::is_visible(std::string_view window) {
  // Tells whether the widget is set to be shown, not whether the user can see it: a covered window
  // still counts as visible.
  return with_window<bool>(window, [](GtkWidget* w) -> Result<bool> { return gtk_widget_get_visible(w) != FALSE; });
}

Result<void> GtkScreens::set_always_on_top(std::string_view window, bool on) {
  return with_window<void>(window, [on](GtkWidget* w) -> Result<void> {
    // A request to the window manager, which decides whether to honour it.
    gtk_window_set_keep_above(GTK_WINDOW(w), on);
    return {};
  });
}

Result<void> GtkScreens::set_ignore_cursor_events(std::string_view window, bool ignore) {
  // An empty input shape sends every click to the window beneath; no shape restores them.
  return with_window<void>(window, [ignore](GtkWidget* w) -> Result<void> {
    if (ignore) {
      cairo_region_t* nothing = cairo_region_create();
      gtk_widget_input_shape_combine_region(w, nothing);
      // The region still belongs to this code after the call, so it is freed here.
      cairo_region_destroy(nothing);
    } else {
      gtk_widget_input_shape_combine_region(w, nullptr);
    }
    return {};
  });
}

Result<CursorPosition> GtkScreens::cursor_position() {
  GdkDisplay* display = gdk_display_get_default();
  // Each step tolerates a null from the one before, so a missing display, seat or pointer ends in
  // the same error below.
  GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return std::unexpected(std::string("no hay puntero"));
  double x = 0, y = 0;
  gdk_device_get_position_double(pointer, nullptr, &x, &y);
  GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(display));
  const int s = root ? std::max(1, gdk_window_get_scale_factor(root)) : 1;
  // Fractions survive the scaling: 100.5 at scale 2 gives 201.
  return CursorPosition{x * s, y * s};
}

}  // namespace brisel
