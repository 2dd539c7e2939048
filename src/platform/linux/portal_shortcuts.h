#pragma once
// Global shortcuts in a Wayland session, through the desktop portal
// (org.freedesktop.portal.GlobalShortcuts): no Wayland compositor hands a key
// grab to a program, so the program names the keys it wants, the desktop binds
// them once the user confirms, and reports each press (Activated).
#include <gio/gio.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace brisel {

class PortalShortcuts {
 public:
  // The session's portal, or nothing when the session bus offers none.
  static std::unique_ptr<PortalShortcuts> find();
  ~PortalShortcuts();
  PortalShortcuts(const PortalShortcuts&) = delete;
  PortalShortcuts& operator=(const PortalShortcuts&) = delete;

  // Wants `grab` (the grabber's form, "<Control><Alt>T"). The desktop is asked
  // a moment later, once, with every key wanted by then.
  void bind(const std::string& grab, std::function<void()> pressed, std::function<void()> refused);
  void unbind(const std::string& grab);

  // "<Control><Alt>T" as the portal's triggers read it: "CTRL+ALT+T".
  static std::string trigger_of(const std::string& grab);

 private:
  explicit PortalShortcuts(GDBusConnection* bus) : bus_(bus) {}
  struct Binding {
    std::function<void()> pressed;
    std::function<void()> refused;
    bool bound = false;  // the desktop confirmed it
  };
  using Reader = void (PortalShortcuts::*)(unsigned code, GVariant* results);

  void schedule();
  void flush();
  std::string await_answer();
  void call(const char* method, GVariant* args);
  void answer(unsigned code, GVariant* results);
  void on_session(unsigned code, GVariant* results);
  void on_bound(unsigned code, GVariant* results);
  void refuse_unbound();
  static void on_response(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* signal,
                          gpointer self);
  static void on_activated(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* signal,
                           gpointer self);

  GDBusConnection* bus_;
  std::map<std::string, Binding> bindings_;  // by grab, which is also the shortcut's id
  std::string session_;                      // the portal session's object path, once made
  unsigned idle_ = 0;  // the timer that gathers keys before asking
  unsigned response_ = 0;   // the subscription to the pending request's answer
  Reader pending_ = nullptr; // what reads that answer
  unsigned activated_ = 0;
  std::set<std::string> sent_;  // the keys of the pending request
  bool again_ = false;      // the keys changed while a request was pending
  unsigned serial_ = 0;
};

}  // namespace brisel
