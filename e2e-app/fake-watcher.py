#!/usr/bin/python3
# A StatusNotifierWatcher standing in for a panel's: it owns the watcher's
# name on the session bus and writes "registered SERVICE" for every item that
# registers ("ready" once the name is its own).
#
# With --late-object it behaves as some real watchers do at start: it owns the
# name before its object exists, so the first registration is refused
# ("refused SERVICE"); the object appears right after that refusal.
import sys

from gi.repository import Gio, GLib

XML = """<node><interface name="org.kde.StatusNotifierWatcher">
 <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
 <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
 <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
 <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
 <property name="ProtocolVersion" type="i" access="read"/>
 <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
</interface></node>"""

late = '--late-object' in sys.argv[1:]
items = []
refused = {}  # serial of a registration call made before the object existed -> its sender


def on_call(bus, sender, path, interface, method, args, call):
    if method == 'RegisterStatusNotifierItem':
        items.append(args.unpack()[0])
        call.return_value(None)
        bus.emit_signal(None, path, interface, 'StatusNotifierItemRegistered', GLib.Variant('(s)', (items[-1],)))
        print('registered', items[-1], flush=True)
    else:
        call.return_value(None)


def on_property(bus, sender, path, interface, name):
    return {
        'RegisteredStatusNotifierItems': GLib.Variant('as', items),
        'IsStatusNotifierHostRegistered': GLib.Variant('b', True),
        'ProtocolVersion': GLib.Variant('i', 0),
    }[name]


def export(bus):
    info = Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0]
    bus.register_object('/StatusNotifierWatcher', info, on_call, on_property, None)


# Runs on the bus's own thread for every message in and out: a registration
# that comes in is noted, and the error the bus library answers it with (no
# object at that path) is what lets the object appear, on the main loop.
def on_message(bus, message, incoming):
    if incoming and message.get_member() == 'RegisterStatusNotifierItem' and not refused:
        refused[message.get_serial()] = message.get_sender()
    elif not incoming and message.get_message_type() == Gio.DBusMessageType.ERROR and \
            message.get_reply_serial() in refused:
        GLib.idle_add(appear, bus, refused[message.get_reply_serial()])
    return message


def appear(bus, sender):
    print('refused', sender, flush=True)
    export(bus)
    return GLib.SOURCE_REMOVE


def on_bus(bus, name):
    if late:
        bus.add_filter(on_message)
    else:
        export(bus)


Gio.bus_own_name(Gio.BusType.SESSION, 'org.kde.StatusNotifierWatcher', Gio.BusNameOwnerFlags.NONE, on_bus,
                 lambda bus, name: print('ready', flush=True), lambda bus, name: sys.exit(1))
GLib.MainLoop().run()
