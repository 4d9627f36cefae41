#!/usr/bin/python3
"""Runs a command on a new pseudo-terminal as its controlling terminal and keeps what it writes.

Usage: on-terminal.py LOG PIDFILE ANSWER NOTIFIED -- COMMAND...

LOG gets everything the command writes on the terminal, PIDFILE its process id (the leader of
its own session and process group). ANSWER, unless "-", is typed once the command has asked
"Password:" and half a second more has passed (pkttyagent turns echo off only after its prompt
and drops what came before). NOTIFIED, unless "-", is written once the command has closed the
descriptor put in place of "{notify-fd}" in its arguments (pkttyagent's --notify-fd: it is
registered). Ends with the command's exit status.
"""
import os
import pty
import select
import sys
import time


def main():
    log_path, pid_path, answer, notified = sys.argv[1:5]
    command = sys.argv[6:]
    notify_read = notify_write = None
    if notified != "-":
        notify_read, notify_write = os.pipe()
        command = [a.replace("{notify-fd}", str(notify_write)) for a in command]
    pid, terminal = pty.fork()
    if pid == 0:
        if notify_write is not None:
            os.close(notify_read)
            os.set_inheritable(notify_write, True)
        os.execvp(command[0], command)
    with open(pid_path, "w") as f:
        f.write(f"{pid}\n")
    if notify_write is not None:
        os.close(notify_write)
        select.select([notify_read], [], [], 30)
        with open(notified, "w") as f:
            f.write("registered\n")

    seen = b""
    answered = answer == "-"
    with open(log_path, "wb", buffering=0) as log:
        while True:
            ready, _, _ = select.select([terminal], [], [], 0.1)
            if ready:
                try:
                    data = os.read(terminal, 4096)
                except OSError:  # the command and all it started have closed the terminal
                    break
                if not data:
                    break
                log.write(data)
                seen += data
            if not answered and b"Password:" in seen:
                time.sleep(0.5)
                answered = True
                os.write(terminal, answer.encode() + b"\n")
    _, status = os.waitpid(pid, 0)
    sys.exit(os.waitstatus_to_exitcode(status))


main()
