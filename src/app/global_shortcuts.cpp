/*
 * Keeps a map from each accelerator to its grabbed key and the window that hears it, and holds the
 * host's key grabs in step with that map. Registration grabs first and records the binding only if
 * the host holds the key or awaits the user's consent. Around a restart, release_keys lets the
 * grabs go but keeps the map, and take_back_keys grabs from it again.
 */
#include "app/global_shortcuts.h"

#include "ipc/events.h"
#include "platform/accelerator.h"

namespace brisel {

GlobalShortcuts::~GlobalShortcuts() { unregister_all(); }

void GlobalShortcuts::tell(const std::string& accelerator, const std::string& window, const char* state) {
  host_.emit_to(window, events::shortcut, Json{{"shortcut", accelerator}, {"state", state}});
}

KeyGrab GlobalShortcuts::grab(const std::string& accelerator, const Binding& binding) {
  // Copied because the callbacks run later, when the binding passed in may no longer exist.
  const std::string window = binding.window;
  // The desktop said no after asking the user: the shortcut is gone, and the page hears why.
  auto refused = [this, accelerator, window] {
    // Erase returns 0 if the shortcut was unregistered meanwhile, and then the page hears nothing.
    if (bindings_.erase(accelerator)) tell(accelerator, window, "Refused");
  };
  return host_.grab_key(binding.grab, [this, accelerator, window] { tell(accelerator, window, "Pressed"); }, refused);
}

Reply GlobalShortcuts::register_one(const std::string& accelerator, const std::string& window) {
  if (bindings_.contains(accelerator)) return Reply::error("El atajo " + accelerator + " ya está registrado");
  auto grab_text = accelerator_to_grab(accelerator);
  if (!grab_text) return Reply::error("Atajo inválido: " + accelerator);
  const Binding binding{*grab_text, window};
  // With the keys let go, the binding is only recorded; take_back_keys will try the grab.
  if (released_) {
    bindings_[accelerator] = binding;
    return Reply::value();
  }
  switch (grab(accelerator, binding)) {
    case KeyGrab::Held:
      break;
    case KeyGrab::Confirm:
      bindings_[accelerator] = binding;
      return Reply::value(std::string(kConfirm));
    case KeyGrab::Taken:
      return Reply::error("No se pudo registrar el atajo " + accelerator + ": otra aplicación lo usa");
    case KeyGrab::Impossible:
      return Reply::error(std::string(kNoShortcuts));
  }
  bindings_[accelerator] = binding;
  return Reply::value();
}

Reply GlobalShortcuts::register_all(const std::vector<std::string>& accelerators, const std::string& window) {
  if (accelerators.empty()) return Reply::error("Falta el atajo");
  std::vector<std::string> done;
  bool confirm = false;
  for (const auto& accelerator : accelerators) {
    Reply r = register_one(accelerator, window);
    if (r.is_error()) {
      // Undoes only what this call added. For the list A, A the second A fails as already
      // registered, so the first is removed; had A been bound before the call, that binding would
      // stay.
      for (const auto& d : done) unregister(d);
      return r;
    }
    // A plain success carries null, so any other value means that a confirmation is awaited.
    confirm = confirm || !r.json().is_null();
    done.push_back(accelerator);
  }
  return confirm ? Reply::value(std::string(kConfirm)) : Reply::value();
}

void GlobalShortcuts::unregister(const std::string& accelerator) {
  auto it = bindings_.find(accelerator);
  if (it == bindings_.end()) return;
  if (!released_) host_.ungrab_key(it->second.grab);
  // Erased last, because unregister_all passes a reference to the key stored in this same entry.
  bindings_.erase(it);
}

void GlobalShortcuts::unregister_all() {
  while (!bindings_.empty()) unregister(bindings_.begin()->first);
}

void GlobalShortcuts::release_keys() {
  if (released_) return;
  for (const auto& [accelerator, binding] : bindings_) host_.ungrab_key(binding.grab);
  released_ = true;
}

void GlobalShortcuts::take_back_keys() {
  if (!released_) return;
  released_ = false;
  for (auto it = bindings_.begin(); it != bindings_.end();) {
    const KeyGrab got = grab(it->first, it->second);
    if (got == KeyGrab::Held || got == KeyGrab::Confirm) {
      ++it;
      continue;
    }
    // Copied before the erase, which destroys the strings they come from.
    const std::string accelerator = it->first, window = it->second.window;
    it = bindings_.erase(it);
    tell(accelerator, window, "Refused");
  }
}

}  // namespace brisel
