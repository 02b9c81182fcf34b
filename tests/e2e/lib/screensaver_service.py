#!/usr/bin/python3
# screensaver_service.py LOG: stands in for the desktop's org.freedesktop.ScreenSaver on the session
# bus (GNOME's and KDE's, which blank the screen), until it is killed. Each Inhibit and UnInhibit
# it is asked is appended to LOG as a line, before the answer: "Inhibit APPLICATION: REASON ->
# COOKIE" and "UnInhibit COOKIE"; cookies count from 1. SimulateUserActivity is answered and not
# recorded. Debian's python3 with python3-dbus and python3-gi.
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

INTERFACE = "org.freedesktop.ScreenSaver"


class ScreenSaver(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, "/org/freedesktop/ScreenSaver")
        self.log = log
        self.cookie = 0

    def record(self, line):
        with open(self.log, "a") as f:
            f.write(line + "\n")

    @dbus.service.method(INTERFACE, in_signature="ss", out_signature="u")
    def Inhibit(self, application, reason):
        self.cookie += 1
        self.record(f"Inhibit {application}: {reason} -> {self.cookie}")
        return self.cookie

    @dbus.service.method(INTERFACE, in_signature="u", out_signature="")
    def UnInhibit(self, cookie):
        self.record(f"UnInhibit {cookie}")

    @dbus.service.method(INTERFACE, in_signature="", out_signature="")
    def SimulateUserActivity(self):
        pass


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
service = ScreenSaver(bus, sys.argv[1])
# The name last, so that whoever sees it finds the object there.
name = dbus.service.BusName(INTERFACE, bus)
GLib.MainLoop().run()
