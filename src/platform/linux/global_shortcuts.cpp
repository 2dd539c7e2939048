// Global shortcuts as X11 key grabs.
#include <keybinder.h>

#include "platform/linux/shell.h"

namespace brisel {

namespace {

void on_key(const char*, void* data) { (*static_cast<std::function<void()>*>(data))(); }

}  // namespace

bool GtkShell::grab_key(const std::string& grab, std::function<void()> pressed) {
  if (grabs_.contains(grab)) return false;
  auto heap = std::make_unique<std::function<void()>>(std::move(pressed));
  if (!keybinder_bind(grab.c_str(), on_key, heap.get())) return false;
  grabs_.emplace(grab, std::move(heap));
  return true;
}

void GtkShell::ungrab_key(const std::string& grab) {
  auto it = grabs_.find(grab);
  if (it == grabs_.end()) return;
  keybinder_unbind(grab.c_str(), on_key);
  grabs_.erase(it);
}

}  // namespace brisel
