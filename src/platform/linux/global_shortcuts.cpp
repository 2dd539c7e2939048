// Global shortcuts: X11 key grabs, or the desktop portal in a Wayland session,
// where X key grabs reach nothing while another program has the focus.
#include <keybinder.h>

#include <cstdlib>
#include <string_view>

#include "platform/linux/portal_shortcuts.h"
#include "platform/linux/shell.h"

namespace brisel {

namespace {

void on_key(const char*, void* data) { (*static_cast<std::function<void()>*>(data))(); }

bool wayland_session() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  const char* type = std::getenv("XDG_SESSION_TYPE");
  return (display && *display) || (type && std::string_view(type) == "wayland");
}

}  // namespace

KeyGrab GtkShell::grab_key(const std::string& grab, std::function<void()> pressed, std::function<void()> refused) {
  if (grabs_.contains(grab)) return KeyGrab::Taken;
  if (wayland_session()) {
    if (!portal_looked_up_) {
      portal_ = PortalShortcuts::find();
      portal_looked_up_ = true;
    }
    if (!portal_) return KeyGrab::Impossible;
    portal_->bind(grab, std::move(pressed), [this, grab, refused = std::move(refused)] {
      grabs_.erase(grab);
      if (refused) refused();
    });
    grabs_.emplace(grab, nullptr);
    return KeyGrab::Confirm;
  }
  auto heap = std::make_unique<std::function<void()>>(std::move(pressed));
  if (!keybinder_bind(grab.c_str(), on_key, heap.get())) return KeyGrab::Taken;
  grabs_.emplace(grab, std::move(heap));
  return KeyGrab::Held;
}

void GtkShell::ungrab_key(const std::string& grab) {
  auto it = grabs_.find(grab);
  if (it == grabs_.end()) return;
  if (it->second) {
    keybinder_unbind(grab.c_str(), on_key);
    // Sent at once: a copy started next may grab the key before this loop turns again.
    gdk_display_flush(gdk_display_get_default());
  }
  else if (portal_) portal_->unbind(grab);
  grabs_.erase(it);
}

}  // namespace brisel
