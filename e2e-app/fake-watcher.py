#!/usr/bin/python3
# A StatusNotifierWatcher standing in for a panel's: it owns the watcher's
# name on the session bus and writes "registered SERVICE" for every item that
# registers ("ready" once the name is its own).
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

items = []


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


def on_bus(bus, name):
    info = Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0]
    bus.register_object('/StatusNotifierWatcher', info, on_call, on_property, None)


Gio.bus_own_name(Gio.BusType.SESSION, 'org.kde.StatusNotifierWatcher', Gio.BusNameOwnerFlags.NONE, on_bus,
                 lambda bus, name: print('ready', flush=True), lambda bus, name: sys.exit(1))
GLib.MainLoop().run()
