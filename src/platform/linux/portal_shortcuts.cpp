/*
 * Keeps the desktop's bound keys in step with bindings_ through D-Bus requests, one at a time.
 * bind and unbind change the map and start a short timer; when it fires, flush sends CreateSession
 * or, once a session exists, BindShortcuts with the whole set. pending_ holds the method that will
 * read the outcome, and answer runs it whether a Response signal arrives or the call itself fails.
 * Changes made while a request is out only set again_, which starts another round after the
 * answer. Presses then arrive as Activated signals and are matched to a confirmed key.
 */
#include "platform/linux/portal_shortcuts.h"

#include <string_view>
#include <utility>
#include <vector>

namespace brisel {

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPath = "/org/freedesktop/portal/desktop";
constexpr const char* kShortcuts = "org.freedesktop.portal.GlobalShortcuts";
// Long enough for the bus to start the portal on demand.
constexpr int kFindTimeoutMs = 3000;
constexpr unsigned kGatherMs = 150;

}  // namespace

std::unique_ptr<PortalShortcuts> PortalShortcuts::find() {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) return nullptr;
  // The version itself is not used: a successful read shows that the portal offers this interface.
  // The call blocks the calling thread for up to kFindTimeoutMs.
  GVariant* version = g_dbus_connection_call_sync(bus, kPortal, kPath, "org.freedesktop.DBus.Properties", "Get",
                                                  g_variant_new("(ss)", kShortcuts, "version"), nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, kFindTimeoutMs, nullptr, nullptr);
  if (!version) {
    g_object_unref(bus);
    return nullptr;
  }
  g_variant_unref(version);
  // The constructor is private, so make_unique cannot reach it. The new object takes over the
  // reference to the bus and drops it in its destructor.
  return std::unique_ptr<PortalShortcuts>(new PortalShortcuts(bus));
}

PortalShortcuts::~PortalShortcuts() {
  // The timer and both subscriptions carry a plain pointer to this object, so they must go before
  // it does. An id of 0 means there is none.
  if (idle_) g_source_remove(idle_);
  if (response_) g_dbus_connection_signal_unsubscribe(bus_, response_);
  if (activated_) g_dbus_connection_signal_unsubscribe(bus_, activated_);
  if (!session_.empty())
    g_dbus_connection_call(bus_, kPortal, session_.c_str(), "org.freedesktop.portal.Session", "Close", nullptr,
                           nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
  g_object_unref(bus_);
}

// Strips one known modifier after another from the front and copies what is left as it stands, so
// "<Super><Shift>F5" becomes "LOGO+SHIFT+F5". "<Mod5>" is dropped without a word in its place. The
// loop ends at the first pass that matches nothing.
std::string PortalShortcuts::trigger_of(const std::string& grab) {
  static constexpr std::pair<std::string_view, std::string_view> kModifiers[] = {
      {"<Control>", "CTRL+"}, {"<Alt>", "ALT+"}, {"<Shift>", "SHIFT+"}, {"<Super>", "LOGO+"}, {"<Mod5>", ""}};
  std::string_view rest = grab;
  std::string trigger;
  for (bool found = true; found;) {
    found = false;
    for (auto [name, word] : kModifiers)
      if (rest.starts_with(name)) {
        trigger += word;
        rest.remove_prefix(name.size());
        found = true;
      }
  }
  return trigger + std::string(rest);
}

void PortalShortcuts::bind(const std::string& grab, std::function<void()> pressed, std::function<void()> refused) {
  // Binding a grab again replaces its callbacks without calling the old ones and clears bound, so
  // its presses are ignored until the next answer confirms it.
  bindings_[grab] = Binding{std::move(pressed), std::move(refused), false};
  schedule();
}

void PortalShortcuts::unbind(const std::string& grab) {
  if (bindings_.erase(grab)) schedule();
}

void PortalShortcuts::schedule() {
  if (pending_) {
    again_ = true;
    return;
  }
  // The page registers its keys one call after another: a short wait gathers
  // them, so the desktop asks the user once.
  if (!idle_)
    idle_ = g_timeout_add(kGatherMs,
        [](gpointer self) {
          // Returning G_SOURCE_REMOVE ends this timer, so its id is cleared first. Otherwise
          // schedule would start no further timer and the destructor would remove a source that is
          // gone.
          static_cast<PortalShortcuts*>(self)->idle_ = 0;
          static_cast<PortalShortcuts*>(self)->flush();
          return G_SOURCE_REMOVE;
        },
        this);
}

// One request at a time: the session first, then the whole set of keys.
void PortalShortcuts::flush() {
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(await_answer().c_str()));
  if (session_.empty()) {
    // Set before the call goes out, because answer drops whatever comes while pending_ is null.
    pending_ = &PortalShortcuts::on_session;
    g_variant_builder_add(&options, "{sv}", "session_handle_token", g_variant_new_string("brisel"));
    return call("CreateSession", g_variant_new("(a{sv})", &options));
  }
  pending_ = &PortalShortcuts::on_bound;
  // Records what this request carries, so that a key added while it is out is not taken for a
  // refused one.
  sent_.clear();
  GVariantBuilder keys;
  g_variant_builder_init(&keys, G_VARIANT_TYPE("a(sa{sv})"));
  for (const auto& [grab, binding] : bindings_) {
    std::string trigger = trigger_of(grab);
    GVariantBuilder about;
    g_variant_builder_init(&about, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&about, "{sv}", "description", g_variant_new_string(("Atajo de Brisel: " + trigger).c_str()));
    g_variant_builder_add(&about, "{sv}", "preferred_trigger", g_variant_new_string(trigger.c_str()));
    g_variant_builder_add(&keys, "(sa{sv})", grab.c_str(), &about);
    sent_.insert(grab);
  }
  call("BindShortcuts", g_variant_new("(oa(sa{sv})sa{sv})", session_.c_str(), &keys, "", &options));
}

// The portal answers a request with a Response signal on a path made of the
// caller's bus name and a token of its choosing, so the answer is awaited
// before the call goes out. Answers the token.
std::string PortalShortcuts::await_answer() {
  std::string token = "brisel" + std::to_string(++serial_);
  // The unique name starts with a colon, which is skipped, and dots are not allowed in an object
  // path. For ":1.42" and token "brisel3" the path ends in "/request/1_42/brisel3".
  std::string sender = g_dbus_connection_get_unique_name(bus_) + 1;
  for (char& c : sender)
    if (c == '.') c = '_';
  std::string path = std::string(kPath) + "/request/" + sender + "/" + token;
  response_ = g_dbus_connection_signal_subscribe(bus_, kPortal, "org.freedesktop.portal.Request", "Response",
                                                 path.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE, on_response, this,
                                                 nullptr);
  return token;
}

void PortalShortcuts::call(const char* method, GVariant* args) {
  g_dbus_connection_call(
      bus_, kPortal, kPath, kShortcuts, method, args, G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
      [](GObject* bus, GAsyncResult* result, gpointer self) {
        GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr);
        // A successful reply only carries the request's handle; the outcome follows in the
        // Response signal.
        if (reply) return g_variant_unref(reply);
        static_cast<PortalShortcuts*>(self)->answer(2, nullptr);  // no Response will come
      },
      this);
}

void PortalShortcuts::on_response(GDBusConnection*, const char*, const char*, const char*, const char*,
                                  GVariant* signal, gpointer self) {
  // Code 0 means success; 2 is also what a failed call reports. The "@" in the format hands over a
  // new reference to results, released after the answer is read.
  unsigned code = 2;
  GVariant* results = nullptr;
  g_variant_get(signal, "(u@a{sv})", &code, &results);
  static_cast<PortalShortcuts*>(self)->answer(code, results);
  g_variant_unref(results);
}

void PortalShortcuts::answer(unsigned code, GVariant* results) {
  // Only the first outcome of a request counts; anything later finds no reader.
  if (!pending_) return;
  g_dbus_connection_signal_unsubscribe(bus_, response_);
  response_ = 0;
  // Readers look keys up in results, so they get an empty dictionary rather than null. pending_ is
  // cleared before the reader runs, so a callback that binds a key from there starts the timer
  // instead of waiting for an answer.
  GVariant* none = g_variant_ref_sink(g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0));
  (this->*std::exchange(pending_, nullptr))(code, results ? results : none);
  g_variant_unref(none);
  // Read after the reader, because on_session sets again_ to have the keys sent next.
  if (std::exchange(again_, false)) schedule();
}

void PortalShortcuts::on_session(unsigned code, GVariant* results) {
  const char* handle = nullptr;
  if (code != 0 || !g_variant_lookup(results, "session_handle", "&s", &handle)) {
    // Without a session no key can be bound, so those added while the request was out are refused
    // as well. session_ stays empty, and a later bind tries to create the session again.
    for (const auto& [grab, binding] : bindings_) sent_.insert(grab);
    return refuse_unbound();
  }
  // handle points into results, so the path is copied before that is released.
  session_ = handle;
  activated_ = g_dbus_connection_signal_subscribe(bus_, kPortal, kShortcuts, "Activated", kPath, nullptr,
                                                  G_DBUS_SIGNAL_FLAGS_NONE, on_activated, this, nullptr);
  again_ = true;  // now the keys
}

// The keys the desktop bound are in the answer; a key left out, or a request
// the user turned down, is refused.
void PortalShortcuts::on_bound(unsigned code, GVariant* results) {
  // Null when the request failed or the answer holds no list of the expected type; then no key is
  // newly marked as bound.
  GVariant* bound = code == 0 ? g_variant_lookup_value(results, "shortcuts", G_VARIANT_TYPE("a(sa{sv})")) : nullptr;
  if (bound) {
    GVariantIter iter;
    g_variant_iter_init(&iter, bound);
    const char* id = nullptr;
    while (g_variant_iter_next(&iter, "(&s@a{sv})", &id, nullptr))
      if (auto it = bindings_.find(id); it != bindings_.end()) it->second.bound = true;
    g_variant_unref(bound);
  }
  // Keys confirmed by an earlier request keep their mark, so turning down a later one drops only
  // the keys still unconfirmed.
  refuse_unbound();
}

// Keys asked for since are left for the next request.
void PortalShortcuts::refuse_unbound() {
  // The callbacks run after the loop, since one of them may bind or unbind keys and so change the
  // map being walked. If A and B were sent, only A was bound and C was added since, then B alone
  // is erased and told.
  std::vector<std::function<void()>> refusals;
  for (auto it = bindings_.begin(); it != bindings_.end();) {
    if (it->second.bound || !sent_.contains(it->first)) {
      ++it;
      continue;
    }
    refusals.push_back(std::move(it->second.refused));
    it = bindings_.erase(it);
  }
  sent_.clear();
  for (auto& refused : refusals)
    if (refused) refused();
}

void PortalShortcuts::on_activated(GDBusConnection*, const char*, const char*, const char*, const char*,
                                   GVariant* signal, gpointer data) {
  auto* self = static_cast<PortalShortcuts*>(data);
  const char* session = nullptr;
  const char* id = nullptr;
  g_variant_get(signal, "(&o&st@a{sv})", &session, &id, nullptr, nullptr);
  // The subscription does not filter by session, so a signal for a different one is dropped here.
  if (self->session_ != session) return;
  auto it = self->bindings_.find(id);
  // The key may have been unbound, or bound anew and not yet confirmed, by the time the signal is
  // handled.
  if (it == self->bindings_.end() || !it->second.bound) return;
  auto pressed = it->second.pressed;  // a press may change the keys
  pressed();
}

}  // namespace brisel
