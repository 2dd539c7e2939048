#include "app/global_shortcuts.h"

#include "ipc/events.h"
#include "platform/accelerator.h"

namespace brisel {

GlobalShortcuts::~GlobalShortcuts() { unregister_all(); }

Reply GlobalShortcuts::register_one(const std::string& accelerator, const std::string& window) {
  if (bindings_.contains(accelerator)) return Reply::error("El atajo " + accelerator + " ya está registrado");
  auto grab = accelerator_to_grab(accelerator);
  if (!grab) return Reply::error("Atajo inválido: " + accelerator);
  auto tell = [this, accelerator, window](const char* state) {
    host_.emit_to(window, events::shortcut, Json{{"shortcut", accelerator}, {"state", state}});
  };
  // The desktop said no after asking the user: the shortcut is gone, and the page hears why.
  auto refused = [this, accelerator, tell] {
    if (bindings_.erase(accelerator)) tell("Refused");
  };
  switch (host_.grab_key(*grab, [tell] { tell("Pressed"); }, refused)) {
    case KeyGrab::Held:
      break;
    case KeyGrab::Confirm:
      bindings_[accelerator] = Binding{*grab, window};
      return Reply::value(std::string(kConfirm));
    case KeyGrab::Taken:
      return Reply::error("No se pudo registrar el atajo " + accelerator + ": otra aplicación lo usa");
    case KeyGrab::Impossible:
      return Reply::error(std::string(kNoShortcuts));
  }
  bindings_[accelerator] = Binding{*grab, window};
  return Reply::value();
}

Reply GlobalShortcuts::register_all(const std::vector<std::string>& accelerators, const std::string& window) {
  if (accelerators.empty()) return Reply::error("Falta el atajo");
  std::vector<std::string> done;
  bool confirm = false;
  for (const auto& accelerator : accelerators) {
    Reply r = register_one(accelerator, window);
    if (r.is_error()) {
      for (const auto& d : done) unregister(d);
      return r;
    }
    confirm = confirm || !r.json().is_null();
    done.push_back(accelerator);
  }
  return confirm ? Reply::value(std::string(kConfirm)) : Reply::value();
}

void GlobalShortcuts::unregister(const std::string& accelerator) {
  auto it = bindings_.find(accelerator);
  if (it == bindings_.end()) return;
  host_.ungrab_key(it->second.grab);
  bindings_.erase(it);
}

void GlobalShortcuts::unregister_all() {
  while (!bindings_.empty()) unregister(bindings_.begin()->first);
}

}  // namespace brisel
