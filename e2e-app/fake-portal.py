#!/usr/bin/python3
# The desktop portal's global shortcuts, standing in for a Wayland desktop's:
# binds every key it is asked for except the triggers given after --refuse
# (as a user who turns them down), and writes "bound ID TRIGGER" or
# "refused ID" for each. A line "activate ID" on its input presses that key.
import sys

from gi.repository import Gio, GLib

XML = """<node><interface name="org.freedesktop.portal.GlobalShortcuts">
 <method name="CreateSession"><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
 <method name="BindShortcuts">
  <arg type="o" direction="in"/><arg type="a(sa{sv})" direction="in"/><arg type="s" direction="in"/>
  <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/>
 </method>
 <signal name="Activated"><arg type="o"/><arg type="s"/><arg type="t"/><arg type="a{sv}"/></signal>
 <property name="version" type="u" access="read"/>
</interface></node>"""
PATH = '/org/freedesktop/portal/desktop'
refuse = set(sys.argv[sys.argv.index('--refuse') + 1:]) if '--refuse' in sys.argv else set()
sessions = []


def path_of(kind, sender, token):
    return f"{PATH}/{kind}/{sender[1:].replace('.', '_')}/{token}"


def respond(bus, request, results):
    bus.emit_signal(None, request, 'org.freedesktop.portal.Request', 'Response', GLib.Variant('(ua{sv})', (0, results)))


def on_call(bus, sender, path, interface, method, args, call):
    if method == 'CreateSession':
        (options,) = args.unpack()
        request = path_of('request', sender, options['handle_token'])
        session = path_of('session', sender, options['session_handle_token'])
        sessions.append(session)
        call.return_value(GLib.Variant('(o)', (request,)))
        respond(bus, request, {'session_handle': GLib.Variant('s', session)})
    elif method == 'BindShortcuts':
        session, keys, parent, options = args.unpack()
        request = path_of('request', sender, options['handle_token'])
        call.return_value(GLib.Variant('(o)', (request,)))
        bound = []
        for key, about in keys:
            trigger = about.get('preferred_trigger', '')
            if trigger in refuse:
                print('refused', key, flush=True)
            else:
                bound.append((key, {'trigger_description': GLib.Variant('s', trigger)}))
                print('bound', key, trigger, flush=True)
        respond(bus, request, {'shortcuts': GLib.Variant('a(sa{sv})', bound)})


def on_input(source, condition, bus):
    line = sys.stdin.readline()
    if not line:
        return False
    word, _, key = line.strip().partition(' ')
    if word == 'activate':
        bus.emit_signal(None, PATH, 'org.freedesktop.portal.GlobalShortcuts', 'Activated',
                        GLib.Variant('(osta{sv})', (sessions[-1], key, 0, {})))
    return True


def on_bus(bus, name):
    info = Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0]
    bus.register_object(PATH, info, on_call, lambda *a: GLib.Variant('u', 1), None)
    GLib.io_add_watch(sys.stdin, GLib.IO_IN, on_input, bus)


Gio.bus_own_name(Gio.BusType.SESSION, 'org.freedesktop.portal.Desktop', Gio.BusNameOwnerFlags.NONE, on_bus,
                 lambda bus, name: print('ready', flush=True), lambda bus, name: sys.exit(1))
GLib.MainLoop().run()
