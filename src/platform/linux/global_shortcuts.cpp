#include "platform/linux/global_shortcuts.h"

#include <keybinder.h>

#include "platform/linux/shell.h"
#include "platform/accelerator.h"

namespace brisel {

GlobalShortcuts::GlobalShortcuts(GtkShell& shell) : shell_(shell) { keybinder_init(); }

GlobalShortcuts::~GlobalShortcuts() {
  while (!bindings_.empty()) unregister_one(bindings_.begin()->first);
}

void GlobalShortcuts::on_key(const char*, void* data) {
  auto* b = static_cast<Binding*>(data);
  if (ShellWindow* w = b->owner->shell_.find(b->window))
    b->owner->shell_.deliver(*w, "shell:shortcut", Json{{"shortcut", b->accelerator}, {"state", "Pressed"}});
}

Reply GlobalShortcuts::register_one(const std::string& accelerator, const std::string& window) {
  if (bindings_.contains(accelerator)) return Reply::error("El atajo " + accelerator + " ya está registrado");
  auto grab = accelerator_to_grab(accelerator);
  if (!grab) return Reply::error("Atajo inválido: " + accelerator);
  auto* binding = new Binding{this, accelerator, *grab, window};
  if (!keybinder_bind(grab->c_str(), on_key, binding)) {
    delete binding;
    return Reply::error("No se pudo registrar el atajo " + accelerator + ": otra aplicación lo usa");
  }
  bindings_[accelerator] = binding;
  return Reply::value();
}

void GlobalShortcuts::unregister_one(const std::string& accelerator) {
  auto it = bindings_.find(accelerator);
  if (it == bindings_.end()) return;
  keybinder_unbind(it->second->grab.c_str(), on_key);
  delete it->second;
  bindings_.erase(it);
}

// Commands take {shortcuts: [..]} (or {shortcut}) in the shell's accelerator form.
Reply GlobalShortcuts::command(std::string_view command, const Json& args, const std::string& window) {
  std::vector<std::string> list;
  if (auto it = args.find("shortcuts"); it != args.end() && it->is_array()) {
    for (const Json& s : *it)
      if (s.is_string()) list.push_back(s.get<std::string>());
  } else if (auto one = args.find("shortcut"); one != args.end() && one->is_string()) {
    list.push_back(one->get<std::string>());
  }
  if (command == "unregister_all") {
    while (!bindings_.empty()) unregister_one(bindings_.begin()->first);
    return Reply::value();
  }
  if (command == "is_registered") return Reply::value(!list.empty() && bindings_.contains(list.front()));
  if (command == "unregister") {
    for (const auto& s : list) unregister_one(s);
    return Reply::value();
  }
  if (command == "register") {
    if (list.empty()) return Reply::error("Falta el atajo");
    std::vector<std::string> done;
    for (const auto& s : list) {
      Reply r = register_one(s, window);
      if (r.is_error()) {
        for (const auto& d : done) unregister_one(d);
        return r;
      }
      done.push_back(s);
    }
    return Reply::value();
  }
  return Reply::error("Command plugin:global-shortcut|" + std::string(command) + " not found");
}

}  // namespace brisel
