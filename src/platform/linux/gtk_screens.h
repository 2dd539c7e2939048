#pragma once
// Monitors and window geometry on GTK 3 / X11. GTK works in application
// pixels (physical pixels over the display's integer scale); this class
// speaks physical pixels and converts at the edge.
#include <gtk/gtk.h>

#include <functional>
#include <string_view>

#include "platform/linux/pointer_motion.h"
#include "platform/screens.h"

namespace brisel {

class GtkScreens final : public Screens {
 public:
  // `lookup` finds a top-level window by label; `sized` hears each size given
  // to a window. Only the main thread calls this class.
  using Lookup = std::function<GtkWidget*(std::string_view label)>;
  using Sized = std::function<void(std::string_view label)>;
  GtkScreens(Lookup lookup, Sized sized) : lookup_(std::move(lookup)), sized_(std::move(sized)) {}

  Result<std::vector<Monitor>> monitors(std::string_view window) override;
  Result<std::optional<Monitor>> primary_monitor(std::string_view window) override;
  Result<std::optional<Monitor>> current_monitor(std::string_view window) override;
  Result<double> scale_factor(std::string_view window) override;
  Result<Point> outer_position(std::string_view window) override;
  Result<Size> outer_size(std::string_view window) override;
  Result<Point> inner_position(std::string_view window) override;
  Result<void> set_position(std::string_view window, Point position) override;
  Result<void> set_size(std::string_view window, Size size) override;
  Result<bool> is_visible(std::string_view window) override;
  Result<void> set_always_on_top(std::string_view window, bool on) override;
  Result<void> set_ignore_cursor_events(std::string_view window, bool ignore) override;
  Result<CursorPosition> cursor_position() override;
  bool watch_pointer_moves(std::function<void()> moved) override { return motion_.start(std::move(moved)); }
  void stop_pointer_moves() override { motion_.stop(); }

 private:
  // Runs `body` with the window, or fails when it is missing.
  template <class T>
  Result<T> with_window(std::string_view label, std::function<Result<T>(GtkWidget*)> body);

  Lookup lookup_;
  Sized sized_;
  PointerMotion motion_;
};

}  // namespace brisel
