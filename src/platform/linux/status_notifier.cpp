#include "platform/linux/status_notifier.h"

#include <algorithm>

namespace brisel {

namespace {

// Both paths are used when the objects are registered, and the `Menu` property hands the menu's
// path to the panel, so that property and the registration must keep sharing one constant.
constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kMenuPath = "/MenuBar";
constexpr const char* kWatcher = "org.kde.StatusNotifierWatcher";
// A refused registration is tried again after this, twice as long each time, up to the last.
constexpr guint kFirstRetryMs = 50;
// Starting at 50 the waits run 100, 200, 400, 800, 1600 and 3200; the next doubling would give
// 6400 and is cut to 5000, where they stay.
constexpr guint kLastRetryMs = 5000;

// GDBus checks incoming calls against this description before a handler runs: undeclared members
// are refused and arguments of the wrong type never arrive, which is why the handlers unpack them
// without checks. A member added here needs a branch in `on_item_call` or `item_property` as well.
constexpr const char* kItemXml = R"xml(<node>
 <interface name="org.kde.StatusNotifierItem">
  <property name="Category" type="s" access="read"/>
  <property name="Id" type="s" access="read"/>
  <property name="Title" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="WindowId" type="i" access="read"/>
  <property name="IconName" type="s" access="read"/>
  <property name="IconPixmap" type="a(iiay)" access="read"/>
  <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
  <property name="ItemIsMenu" type="b" access="read"/>
  <property name="Menu" type="o" access="read"/>
  <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
  <signal name="NewTitle"/>
  <signal name="NewIcon"/>
  <signal name="NewToolTip"/>
  <signal name="NewStatus"><arg name="status" type="s"/></signal>
 </interface>
</node>)xml";

// The `out` types bind the replies too: `on_menu_call` must build exactly these signatures, or
// GDBus sends an error in place of the value.
constexpr const char* kMenuXml = R"xml(<node>
 <interface name="com.canonical.dbusmenu">
  <property name="Version" type="u" access="read"/>
  <property name="TextDirection" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="IconThemePath" type="as" access="read"/>
  <method name="GetLayout">
   <arg name="parentId" type="i" direction="in"/>
   <arg name="recursionDepth" type="i" direction="in"/>
   <arg name="propertyNames" type="as" direction="in"/>
   <arg name="revision" type="u" direction="out"/>
   <arg name="layout" type="(ia{sv}av)" direction="out"/>
  </method>
  <method name="GetGroupProperties">
   <arg name="ids" type="ai" direction="in"/>
   <arg name="propertyNames" type="as" direction="in"/>
   <arg name="properties" type="a(ia{sv})" direction="out"/>
  </method>
  <method name="GetProperty">
   <arg name="id" type="i" direction="in"/>
   <arg name="name" type="s" direction="in"/>
   <arg name="value" type="v" direction="out"/>
  </method>
  <method name="Event">
   <arg name="id" type="i" direction="in"/>
   <arg name="eventId" type="s" direction="in"/>
   <arg name="data" type="v" direction="in"/>
   <arg name="timestamp" type="u" direction="in"/>
  </method>
  <method name="EventGroup">
   <arg name="events" type="a(isvu)" direction="in"/>
   <arg name="idErrors" type="ai" direction="out"/>
  </method>
  <method name="AboutToShow">
   <arg name="id" type="i" direction="in"/>
   <arg name="needUpdate" type="b" direction="out"/>
  </method>
  <method name="AboutToShowGroup">
   <arg name="ids" type="ai" direction="in"/>
   <arg name="updatesNeeded" type="ai" direction="out"/>
   <arg name="idErrors" type="ai" direction="out"/>
  </method>
  <signal name="ItemsPropertiesUpdated">
   <arg name="updatedProps" type="a(ia{sv})"/>
   <arg name="removedProps" type="a(ias)"/>
  </signal>
  <signal name="LayoutUpdated"><arg name="revision" type="u"/><arg name="parent" type="i"/></signal>
  <signal name="ItemActivationRequested"><arg name="id" type="i"/><arg name="timestamp" type="u"/></signal>
 </interface>
</node>)xml";

// The icon as the protocol carries it: 32-bit ARGB, big-endian.
GVariant* icon_pixmap(GdkPixbuf* picture) {
  // The result is a new pixbuf with four channels whether or not the picture had alpha, so the
  // fixed step of 4 below holds; FALSE means no colour is turned transparent. The picture itself
  // is left to its owner.
  GdkPixbuf* rgba = gdk_pixbuf_add_alpha(picture, FALSE, 0, 0, 0);
  int width = gdk_pixbuf_get_width(rgba), height = gdk_pixbuf_get_height(rgba);
  int stride = gdk_pixbuf_get_rowstride(rgba);
  const guchar* pixels = gdk_pixbuf_read_pixels(rgba);
  std::vector<guchar> argb;
  // The cast comes first so that the product is computed in size_t and not in int.
  argb.reserve(std::size_t(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Rows are found by the stride and not by width * 4, as a pixbuf may pad its rows.
      const guchar* p = pixels + y * stride + x * 4;
      // Alpha moves from last to first: a pixel stored as 10, 20, 30, 255 goes out as 255, 10, 20,
      // 30. Written byte by byte, the order is the same on any machine.
      argb.insert(argb.end(), {p[3], p[0], p[1], p[2]});
    }
  g_object_unref(rgba);
  // The bytes are copied into the variant, so the vector may go when the function returns.
  GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1);
  GVariantBuilder list;
  g_variant_builder_init(&list, G_VARIANT_TYPE("a(iiay)"));
  g_variant_builder_add(&list, "(ii@ay)", width, height, bytes);
  // Sinking the floating reference makes the caller the owner; the notifier keeps it for its whole
  // life and drops it in the destructor.
  return g_variant_ref_sink(g_variant_builder_end(&list));
}

// One registration call: which notifier made it, and its number there.
struct RegisterAttempt {
  // Not owned, and it may dangle once the notifier is destroyed: `on_registered` may follow it
  // only after ruling out a cancelled call.
  StatusNotifier* self;
  unsigned number;
};

// Takes the first interface of a description that must parse, as neither step is checked; only the
// two constants above are passed. The node owns its interfaces, so a reference is taken before the
// node is let go. The caller releases it.
GDBusInterfaceInfo* interface_of(const char* xml) {
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(xml, nullptr);
  GDBusInterfaceInfo* info = g_dbus_interface_info_ref(node->interfaces[0]);
  g_dbus_node_info_unref(node);
  return info;
}

}  // namespace

// Returns before the connection is up, and the rest happens in `on_bus`. With no bus address,
// though, `shown(false)` is called from inside this constructor, so whatever that callback touches
// must exist already.
StatusNotifier::StatusNotifier(std::span<const TrayItem> items, std::string_view tooltip, GdkPixbuf* picture,
                               Callbacks callbacks)
    : items_(items.begin(), items.end()),
      tooltip_(tooltip),
      pixmap_(icon_pixmap(picture)),
      callbacks_(std::move(callbacks)) {
  // A connection of its own: a watcher forgets an item once the bus name it
  // registered under goes, so closing the connection takes the item off the
  // desktop at once (a restart hands the tray to the new copy that way).
  gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!address) {
    show(false);  // no session bus: the XEmbed icon it is
    return;
  }
  // The message bus flag makes GDBus introduce itself to the bus and obtain the unique name that
  // `register_item` sends.
  const auto flags = GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
  g_dbus_connection_new_for_address(address, flags, nullptr, cancel_, on_bus, this);
  g_free(address);
}

// The timer, the name watch and the exported objects all hold a bare `this`, so they are taken
// down before the members go. Calls still in flight cannot be withdrawn; cancelling makes them
// finish with the cancelled error, on which their callbacks leave without using the notifier. Each
// handle is tested because the chain may have stopped at any stage.
StatusNotifier::~StatusNotifier() {
  stop_retrying();
  g_cancellable_cancel(cancel_);
  g_object_unref(cancel_);
  if (watch_) g_bus_unwatch_name(watch_);
  if (bus_) {
    if (item_object_) g_dbus_connection_unregister_object(bus_, item_object_);
    if (menu_object_) g_dbus_connection_unregister_object(bus_, menu_object_);
    g_dbus_connection_close(bus_, nullptr, nullptr, nullptr);
    g_object_unref(bus_);
  }
  g_variant_unref(pixmap_);
}

// Second stage of the start. The finished connection comes with a reference that `bus_` keeps
// until the destructor.
void StatusNotifier::on_bus(GObject*, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  GDBusConnection* bus = g_dbus_connection_new_for_address_finish(result, &error);
  // Cancelled means the notifier is gone: `data` must not be touched.
  bool gone = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  if (error) g_error_free(error);
  if (gone) return;
  auto* self = static_cast<StatusNotifier*>(data);
  if (!bus) return self->show(false);  // no session bus: the XEmbed icon it is
  self->bus_ = bus;
  if (!self->export_objects()) return self->show(false);
  // Watching begins only after the export, so a watcher that reads the item as soon as it is
  // registered finds both objects in place. GDBus reports the present state first, so one of the
  // two callbacks runs even if nothing changes on the bus.
  self->watch_ = g_bus_watch_name_on_connection(bus, kWatcher, G_BUS_NAME_WATCHER_FLAGS_NONE, on_watcher,
                                                on_no_watcher, self, nullptr);
}

// Needs both objects: a registration that fails gives id 0 and makes the result false. If just one
// succeeded, its id stays stored and the destructor unregisters it.
bool StatusNotifier::export_objects() {
  static const GDBusInterfaceVTable item_table{on_item_call, item_property, nullptr, {}};
  static const GDBusInterfaceVTable menu_table{on_menu_call, menu_property, nullptr, {}};
  // The connection keeps its own reference to each interface's description.
  GDBusInterfaceInfo* item_info = interface_of(kItemXml);
  GDBusInterfaceInfo* menu_info = interface_of(kMenuXml);
  item_object_ = g_dbus_connection_register_object(bus_, kItemPath, item_info, &item_table, this, nullptr, nullptr);
  menu_object_ = g_dbus_connection_register_object(bus_, kMenuPath, menu_info, &menu_table, this, nullptr, nullptr);
  g_dbus_interface_info_unref(item_info);
  g_dbus_interface_info_unref(menu_info);
  return item_object_ && menu_object_;
}

// A watcher came (at start or later, also after a restart of the panel): the
// item registers with it, under the connection's own name.
void StatusNotifier::on_watcher(GDBusConnection*, const char*, const char*, gpointer data) {
  // A new watcher knows nothing of earlier tries, so a pending timer is dropped and the waits
  // start again from the shortest. `show` is left to `on_registered`, since a watcher being there
  // does not yet mean it took the item.
  auto* self = static_cast<StatusNotifier*>(data);
  self->watched_ = true;
  self->stop_retrying();
  self->backoff_ms_ = kFirstRetryMs;
  self->register_item();
}

// Runs when the watcher leaves, and also at the start when there is none, which is how the owner
// first learns that its own icon is needed. Retrying stops, since the next watcher starts a fresh
// round.
void StatusNotifier::on_no_watcher(GDBusConnection*, const char*, gpointer data) {
  auto* self = static_cast<StatusNotifier*>(data);
  self->watched_ = false;
  self->stop_retrying();
  ++self->attempt_;  // a registration still on its way is answered for nobody
  self->show(false);
}

// Each call takes the next number, which makes the answers to all earlier calls stale. The attempt
// is allocated here and freed in `on_registered`, which runs on success, refusal and cancellation
// alike.
void StatusNotifier::register_item() {
  g_dbus_connection_call(bus_, kWatcher, "/StatusNotifierWatcher", kWatcher, "RegisterStatusNotifierItem",
                         g_variant_new("(s)", g_dbus_connection_get_unique_name(bus_)), nullptr,
                         G_DBUS_CALL_FLAGS_NONE, -1, cancel_, on_registered, new RegisterAttempt{this, ++attempt_});
}

void StatusNotifier::on_registered(GObject* bus, GAsyncResult* result, gpointer data) {
  std::unique_ptr<RegisterAttempt> attempt(static_cast<RegisterAttempt*>(data));
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
  if (reply) g_variant_unref(reply);
  // Cancelled means the notifier is gone: `self` must not be touched.
  bool cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  if (error) g_error_free(error);
  StatusNotifier* self = attempt->self;
  // The order matters: `cancelled` is tested first so that `attempt_` is not read through a dead
  // pointer. A stale answer must neither change the icon nor start a second chain of timers: if
  // call 1 is answered after call 2 was made, 1 differs from 2 and the answer is dropped.
  if (cancelled || attempt->number != self->attempt_) return;
  self->show(reply != nullptr);
  if (reply || !self->watched_) return;
  // Refused (its object not there yet, say): the XEmbed icon stands in meanwhile.
  self->retry_ = g_timeout_add(self->backoff_ms_, on_retry, self);
  // Doubled after the timer is set, so the first retry waits the full first value and the new one
  // applies to the next refusal.
  self->backoff_ms_ = std::min(self->backoff_ms_ * 2, kLastRetryMs);
}

gboolean StatusNotifier::on_retry(gpointer data) {
  auto* self = static_cast<StatusNotifier*>(data);
  // Returning G_SOURCE_REMOVE ends this timer, so its id is cleared first; otherwise
  // `stop_retrying` would later try to remove a source that is gone.
  self->retry_ = 0;
  self->register_item();
  return G_SOURCE_REMOVE;
}

// May be called with no timer pending, and repeatedly, because 0 stands for none.
void StatusNotifier::stop_retrying() {
  if (retry_) g_source_remove(retry_);
  retry_ = 0;
}

void StatusNotifier::show(bool on) {
  if (callbacks_.shown) callbacks_.shown(on);
}

// Every method here has no result, so one empty reply serves them all, including `Scroll`, which
// is answered and otherwise ignored.
void StatusNotifier::on_item_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                                  GVariant* args, GDBusMethodInvocation* call, gpointer data) {
  auto* self = static_cast<StatusNotifier*>(data);
  // Answered first: a handler may end the program.
  g_dbus_method_invocation_return_value(call, nullptr);
  std::string_view name = method;
  // The bus reports a click as one call, while the program's handler expects a button going down
  // and up, so both are sent in that order. `icon` is called without a test and must be set;
  // `context_menu` may be left empty.
  auto click = [self](TrayIconEvent::Button button) {
    for (auto state : {TrayIconEvent::State::Down, TrayIconEvent::State::Up})
      self->callbacks_.icon({TrayIconEvent::Kind::Click, button, state});
  };
  if (name == "Activate") click(TrayIconEvent::Button::Primary);
  else if (name == "SecondaryActivate") click(TrayIconEvent::Button::Middle);
  else if (name == "ContextMenu" && self->callbacks_.context_menu) {
    int x = 0, y = 0;
    g_variant_get(args, "(ii)", &x, &y);
    self->callbacks_.context_menu(x, y);
  }
}

// GDBus takes over one reference to whatever is returned. Fresh variants are floating and are
// simply consumed; the stored picture needs an extra reference, or the first read would use up the
// notifier's own. Inside `ToolTip` the enclosing tuple takes that reference by itself.
GVariant* StatusNotifier::item_property(GDBusConnection*, const char*, const char*, const char*, const char* name,
                                        GError**, gpointer data) {
  auto* self = static_cast<StatusNotifier*>(data);
  std::string_view n = name;
  if (n == "Category") return g_variant_new_string("ApplicationStatus");
  if (n == "Id") return g_variant_new_string("brisel");
  if (n == "Title") return g_variant_new_string(self->tooltip_.c_str());
  if (n == "Status") return g_variant_new_string("Active");
  if (n == "WindowId") return g_variant_new_int32(0);
  if (n == "IconName") return g_variant_new_string("");
  if (n == "IconPixmap") return g_variant_ref(self->pixmap_);
  if (n == "ToolTip") return g_variant_new("(s@a(iiay)ss)", "", self->pixmap_, self->tooltip_.c_str(), "");
  if (n == "ItemIsMenu") return g_variant_new_boolean(FALSE);
  if (n == "Menu") return g_variant_new_object_path(kMenuPath);
  return nullptr;
}

// `id` must lie between 0 and the number of items, as it is not checked here: 3 reads `items_[2]`.
// An item with an empty id is a separator and gets no label. The result is floating, for the
// caller to consume or sink.
GVariant* StatusNotifier::entry_properties(int id) const {
  GVariantBuilder props;
  g_variant_builder_init(&props, G_VARIANT_TYPE("a{sv}"));
  if (id == 0) {
    g_variant_builder_add(&props, "{sv}", "children-display", g_variant_new_string("submenu"));
  } else {
    const TrayItem& item = items_[id - 1];
    if (item.id.empty()) {
      g_variant_builder_add(&props, "{sv}", "type", g_variant_new_string("separator"));
    } else {
      g_variant_builder_add(&props, "{sv}", "label", g_variant_new_string(item.label.c_str()));
      g_variant_builder_add(&props, "{sv}", "enabled", g_variant_new_boolean(TRUE));
    }
    g_variant_builder_add(&props, "{sv}", "visible", g_variant_new_boolean(TRUE));
  }
  return g_variant_builder_end(&props);
}

// The menu is flat: the root holds every entry in order.
GVariant* StatusNotifier::entry_layout(int id) const {
  GVariantBuilder children;
  g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
  if (id == 0)
    for (int child = 1; child <= int(items_.size()); ++child)
      g_variant_builder_add(&children, "v", entry_layout(child));
  // An entry other than the root gets an empty child list, so the recursion ends one level down.
  // The tuple consumes the properties and closes the builder.
  return g_variant_new("(i@a{sv}av)", id, entry_properties(id), &children);
}

// False means there is no such entry; the root counts as none, since it cannot be chosen.
// Separators and events other than "clicked" are accepted and do nothing.
bool StatusNotifier::choose(int id, std::string_view event) {
  if (id < 1 || id > int(items_.size())) return false;
  if (event == "clicked" && !items_[id - 1].id.empty()) callbacks_.item(items_[id - 1].id);
  return true;
}

// Each branch must answer the call exactly once, since the reply consumes the invocation and the
// panel waits for it. Anything still needed from `args` has to be copied before that.
void StatusNotifier::on_menu_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                                  GVariant* args, GDBusMethodInvocation* call, gpointer data) {
  auto* self = static_cast<StatusNotifier*>(data);
  auto known = [self](int id) { return id >= 0 && id <= int(self->items_.size()); };
  std::string_view name = method;
  if (name == "GetLayout") {
    int parent = 0;
    g_variant_get(args, "(ii*)", &parent, nullptr, nullptr);
    if (!known(parent))
      return g_dbus_method_invocation_return_dbus_error(call, "com.canonical.dbusmenu.Error", "unknown entry");
    // The revision can stay 1 because the items never change, which is also why the AboutToShow
    // calls below report nothing to update.
    g_dbus_method_invocation_return_value(call, g_variant_new("(u@(ia{sv}av))", 1u, self->entry_layout(parent)));
  } else if (name == "GetGroupProperties") {
    GVariantIter* ids = nullptr;
    g_variant_get(args, "(ai*)", &ids, nullptr);
    GVariantBuilder out;
    g_variant_builder_init(&out, G_VARIANT_TYPE("a(ia{sv})"));
    std::vector<int> wanted;
    for (int id; g_variant_iter_next(ids, "i", &id);) wanted.push_back(id);
    g_variant_iter_free(ids);
    // An empty request means all entries: with three items, ids 0 to 3 are answered. Unknown ids
    // in a request are left out without an error.
    if (wanted.empty())
      for (int id = 0; id <= int(self->items_.size()); ++id) wanted.push_back(id);
    for (int id : wanted)
      if (known(id)) g_variant_builder_add(&out, "(i@a{sv})", id, self->entry_properties(id));
    g_dbus_method_invocation_return_value(call, g_variant_new("(a(ia{sv}))", &out));
  } else if (name == "GetProperty") {
    int id = 0;
    const char* property = nullptr;
    g_variant_get(args, "(i&s)", &id, &property);
    GVariant* value = nullptr;
    if (known(id)) {
      // The floating result is sunk so that it can be released here; the value looked up has a
      // reference of its own and outlives it. The reply takes another, hence the unref after it.
      GVariant* props = g_variant_ref_sink(self->entry_properties(id));
      value = g_variant_lookup_value(props, property, nullptr);
      g_variant_unref(props);
    }
    if (!value)
      return g_dbus_method_invocation_return_dbus_error(call, "com.canonical.dbusmenu.Error", "unknown property");
    g_dbus_method_invocation_return_value(call, g_variant_new("(v)", value));
    g_variant_unref(value);
  } else if (name == "Event") {
    int id = 0;
    const char* event = nullptr;
    g_variant_get(args, "(i&s*u)", &id, &event, nullptr, nullptr);
    // `event` points into the arguments, which may be freed along with the invocation once the
    // reply is sent, so the text is copied first.
    std::string chosen = event;
    g_dbus_method_invocation_return_value(call, nullptr);  // before the item runs: it may end the program
    self->choose(id, chosen);
  } else if (name == "EventGroup") {
    GVariantIter* events = nullptr;
    g_variant_get(args, "(a(isvu))", &events);
    // The choices are gathered with their text copied, then run in the order received after the
    // reply. Ids that cannot be chosen, the root among them, go back as errors: with three items,
    // 0 and 4 are reported while 1 to 3 run.
    std::vector<std::pair<int, std::string>> chosen;
    GVariantBuilder errors;
    g_variant_builder_init(&errors, G_VARIANT_TYPE("ai"));
    int id = 0;
    const char* event = nullptr;
    while (g_variant_iter_next(events, "(i&s*u)", &id, &event, nullptr, nullptr)) {
      if (known(id) && id > 0) chosen.emplace_back(id, event);
      else g_variant_builder_add(&errors, "i", id);
    }
    g_variant_iter_free(events);
    g_dbus_method_invocation_return_value(call, g_variant_new("(ai)", &errors));
    for (auto& [entry, what] : chosen) self->choose(entry, what);
  } else if (name == "AboutToShow") {
    g_dbus_method_invocation_return_value(call, g_variant_new("(b)", FALSE));
  } else if (name == "AboutToShowGroup") {
    // An empty array has no element to take its type from, so the type is given explicitly.
    g_dbus_method_invocation_return_value(call, g_variant_new("(@ai@ai)", g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0),
                                                              g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0)));
  } else {
    g_dbus_method_invocation_return_dbus_error(call, "org.freedesktop.DBus.Error.UnknownMethod", method);
  }
}

// Covers exactly the properties declared in the menu's description; one added there needs its
// value here.
GVariant* StatusNotifier::menu_property(GDBusConnection*, const char*, const char*, const char*, const char* name,
                                        GError**, gpointer) {
  std::string_view n = name;
  if (n == "Version") return g_variant_new_uint32(3);
  if (n == "TextDirection") return g_variant_new_string("ltr");
  if (n == "Status") return g_variant_new_string("normal");
  if (n == "IconThemePath") return g_variant_new_strv(nullptr, 0);
  return nullptr;
}

}  // namespace brisel
