#!/usr/bin/python3
"""A polkit authentication agent whose user presses Cancel.

Usage: cancelling-agent.py PID READY LOG

Registered with the polkit daemon for the process PID (as a desktop's agent is for its session),
it answers every request for a password as a dialog's Cancel button does: with polkit's error
Cancelled. READY is written once it is registered; LOG gets one line per request.
pkttyagent cannot do this (at its prompt, Ctrl+C does nothing and end of input aborts it).
"""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

AGENT_INTERFACE = "org.freedesktop.PolicyKit1.AuthenticationAgent"
AGENT_PATH = "/pl/brask/CancellingAgent"


class CancellingAgent(dbus.service.Object):
    def __init__(self, bus, log_path):
        super().__init__(bus, AGENT_PATH)
        self.log_path = log_path

    @dbus.service.method(AGENT_INTERFACE, in_signature="sssa{ss}sa(sa{sv})", out_signature="")
    def BeginAuthentication(self, action_id, message, icon_name, details, cookie, identities):
        with open(self.log_path, "a") as log:
            log.write(f"asked for {action_id}: cancelled\n")
        raise dbus.exceptions.DBusException(
            "The user cancelled the dialog", name="org.freedesktop.PolicyKit1.Error.Cancelled")

    @dbus.service.method(AGENT_INTERFACE, in_signature="s", out_signature="")
    def CancelAuthentication(self, cookie):
        pass


def start_time(pid):
    with open(f"/proc/{pid}/stat") as f:
        return int(f.read().rsplit(")", 1)[1].split()[19])  # field 22, after the name


def main():
    pid, ready, log_path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SystemBus()
    agent = CancellingAgent(bus, log_path)
    authority = dbus.Interface(
        bus.get_object("org.freedesktop.PolicyKit1", "/org/freedesktop/PolicyKit1/Authority"),
        "org.freedesktop.PolicyKit1.Authority")
    subject = ("unix-process",
               {"pid": dbus.UInt32(pid), "start-time": dbus.UInt64(start_time(pid))})
    authority.RegisterAuthenticationAgent(subject, "pl_PL.UTF-8", AGENT_PATH)
    with open(ready, "w") as f:
        f.write("registered\n")
    GLib.MainLoop().run()
    del agent


main()
