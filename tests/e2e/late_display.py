#!/usr/bin/python3
"""Start-up when the X display is not there yet: an X server that resets because its last client
left turns newcomers away for a moment, and Qt ends such a program with an abort. The program waits
for the display instead: started before its X server, it shows its window once the server is up;
with no server at all it ends after its patience with exit status 1 and a message, not an abort.

Usage: late_display.py CIRCLEWRIGHT"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The server comes up this long after the program started: well within its patience.
LATE = 2.0
# The program's patience and some time for a loaded machine.
GIVE_UP_WITHIN = 30


def free_display():
    for number in range(90, 200):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
            return ":%d" % number
    sys.exit("late_display: no free display number")


def wait(what, test, seconds):
    deadline = time.monotonic() + seconds
    while not test():
        if time.monotonic() > deadline:
            raise AssertionError("late_display: FAILED: %s" % what)
        time.sleep(0.1)


def window_shown(display):
    found = subprocess.run(["xdotool", "search", "--name", "Circlewright"], env=dict(os.environ, DISPLAY=display),
                           capture_output=True, text=True)
    return found.returncode == 0 and found.stdout.strip() != ""


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="late_display-")
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=work, XDG_DATA_HOME=os.path.join(work, "data"),
               XDG_CONFIG_HOME=os.path.join(work, "config"))
    env.pop("WAYLAND_DISPLAY", None)
    processes = []
    try:
        # No server at all: a clear end.
        env["DISPLAY"] = free_display()
        alone = subprocess.run([program], env=env, capture_output=True, text=True, timeout=GIVE_UP_WITHIN)
        if alone.returncode != 1 or "cannot connect to the display" not in alone.stderr:
            raise AssertionError("late_display: FAILED: without a display the program ended with %d and said:\n%s"
                                 % (alone.returncode, alone.stderr))

        # The server comes late: the window appears.
        display = free_display()
        env["DISPLAY"] = display
        started = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        processes.append(started)
        time.sleep(LATE)
        if started.poll() is not None:
            raise AssertionError("late_display: FAILED: the program ended with %d before the display came:\n%s"
                                 % (started.returncode, started.stderr.read()))
        processes.append(subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x600x24", "-nolisten", "tcp"],
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait("the window to appear once the display came", lambda: window_shown(display) or started.poll() is not None,
             GIVE_UP_WITHIN)
        if started.poll() is not None:
            raise AssertionError("late_display: FAILED: the program ended with %d:\n%s"
                                 % (started.returncode, started.stderr.read()))
        print("late_display: passed")
    finally:
        for process in reversed(processes):
            process.send_signal(signal.SIGKILL)
            process.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    try:
        main()
    except AssertionError as failure:
        sys.exit(str(failure))
