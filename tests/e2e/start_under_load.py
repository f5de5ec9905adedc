#!/usr/bin/python3
"""Start-up as a test harness meets it: the program is started again and again on a network of 200
persons without links, with every core busy, right after other instances were killed at random
moments of their start (leaving their recovery locks behind, and every third time a recovery copy),
while an accessibility client reads the whole desktop. Every start must show the network (after the
offer of a copy, which is restored or discarded in turn) and stay up until it is killed in turn; a
start that ends by itself fails the test with its exit status and everything it printed. Each start
must also have cleared away what the killed instances left in the recovery folder.

Usage: start_under_load.py CIRCLEWRIGHT CIRCLEWRIGHT_TOOL [STARTS [SEED]]
(10 starts by default; the seed, random when not given, is printed and repeats the kill moments.)"""

import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time

from program_session import Failure, click, find, inside, outside, run, wait_find, wait_for

PERSONS = 200
STARTS = 10
# Instances killed before each start, within this many seconds of theirs.
KILLED_BEFORE = 3
KILL_WITHIN = 5.0
# A start under the sanitizers with every core busy takes several seconds; a hang is a failure too.
SECONDS_PER_START = 120
# A window that is up stays up this long before it is killed, so that a late abort is seen.
KEEP_UP = 1.5
OFFER = "Circlewright was not closed properly"

# What an accessibility client such as a screen reader does all the time: walk every application's
# tree and read what it says of each node, its text, and the cells of its tables by row and column.
READER = r"""
import pyatspi, time

def cells(table):
    for row in range(table.nRows):
        for column in range(table.nColumns):
            cell = table.getAccessibleAt(row, column)
            if cell is not None:
                cell.name

def read(node):
    # Each part on its own: a node has only some of the interfaces, and may vanish meanwhile.
    for part in (lambda: (node.name, node.getRoleName(), node.getState().getStates()),
                 lambda: node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS),
                 lambda: node.queryText().getText(0, -1),
                 lambda: cells(node.queryTable())):
        try:
            part()
        except Exception:
            pass
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []

while True:
    for app in pyatspi.Registry.getDesktop(0):
        stack = [app]
        while stack:
            stack.extend(child for child in read(stack.pop()) if child is not None)
    time.sleep(0.05)
"""


def write_network(session):
    """The network of the starts: PERSONS persons on a grid, no links."""
    nodes = [{"Caption": "Person %03d" % index, "Position": [40 + 60 * (index % 20), 40 + 60 * (index // 20)]}
             for index in range(PERSONS)]
    source = os.path.join(session.work, "persons.json")
    with open(source, "w") as out:
        json.dump({"Caption": "Many persons", "Nodes": nodes}, out)
    path = os.path.join(session.work, "persons.eng")
    run([session.tool, "build", source, path])
    return path


def leave_recovery_copy(session, recovery, network):
    """A recovery copy of the network with its description and lock, as a program killed with
    unsaved changes leaves them; the lock names a process that has ended."""
    ended = subprocess.Popen(["true"])
    ended.wait()
    base = os.path.join(recovery, "recovery-%d-%d" % (ended.pid, int(time.time() * 1000)))
    shutil.copy(network, base + ".eng")
    with open(base + ".ini", "w") as info:
        info.write("[Recovery]\nOriginal=%s\nTime=%s\n" % (network, time.strftime("%Y-%m-%dT%H:%M:%S")))
    with open(base + ".lock", "w") as lock:
        lock.write("%d\n%s\n%s\n" % (ended.pid, os.path.basename(session.program), os.uname().nodename))


def exit_status(process):
    code = process.returncode
    return "signal %s" % signal.Signals(-code).name if code < 0 else "exit code %d" % code


def kill_while_starting(session, network, number, chance):
    """Starts KILLED_BEFORE instances at once and kills each at a random moment of its start."""
    logs = [os.path.join(session.work, "killed-%d-%d.log" % (number, index)) for index in range(KILLED_BEFORE)]
    killed = [subprocess.Popen([session.program, network], env=session.env, stdout=open(log, "w"),
                               stderr=subprocess.STDOUT) for log in logs]
    began = time.monotonic()
    for moment, process in sorted(zip((chance.uniform(0, KILL_WITHIN) for _ in killed), killed),
                                  key=lambda pair: pair[0]):
        time.sleep(max(0.0, began + moment - time.monotonic()))
        process.kill()
    for log, process in zip(logs, killed):
        process.wait()
        if process.returncode != -signal.SIGKILL:
            raise Failure("start %d: an instance to be killed ended by itself, with %s; it printed:\n%s"
                          % (number, exit_status(process), open(log).read()))


def start_once(session, network, recovery, number, answer):
    """Starts the program and waits until it shows the network, giving the answer to the offer of a
    recovery copy that comes first; the process."""
    process = session.start(session.program, network)
    app = session.app

    def window():
        if process.poll() is not None:
            raise Failure("start %d: the program ended before it showed the network, with %s (its output "
                          "follows at the end)" % (number, exit_status(process)))
        if find(app, "label", lambda text: text.startswith(OFFER)):
            click(wait_find(app, "push button", answer))
            return None
        # A restored copy shows as a change of the network.
        return find(app, "frame", lambda title: title.endswith("persons.eng") or title.endswith("persons.eng*"))

    wait_for("start %d: the window showing the network" % number, window, SECONDS_PER_START)
    time.sleep(KEEP_UP)
    if process.poll() is not None:
        raise Failure("start %d: the program ended after it showed the network, with %s (its output follows "
                      "at the end)" % (number, exit_status(process)))
    left = sorted(name for name in os.listdir(recovery) if not name.startswith("recovery-%d-" % process.pid))
    if left:
        raise Failure("start %d: the killed instances' files are still in the recovery folder: %s" % (number, left))
    return process


def scenario(session, starts, seed):
    print("start_under_load: %d starts, seed %d" % (starts, seed), flush=True)
    chance = random.Random(seed)
    network = write_network(session)
    recovery = os.path.join(session.work, "data", os.path.basename(session.program), "recovery")
    os.makedirs(recovery)
    helpers = [subprocess.Popen(["/usr/bin/python3", "-c", "while True: pass"]) for _ in range(os.cpu_count() or 2)]
    helpers.append(subprocess.Popen(["/usr/bin/python3", "-c", READER], env=session.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    try:
        for number in range(1, starts + 1):
            if number % 3 == 1:
                leave_recovery_copy(session, recovery, network)
            kill_while_starting(session, network, number, chance)
            began = time.monotonic()
            process = start_once(session, network, recovery, number, ("Restore", "Discard")[number // 3 % 2])
            process.kill()
            process.wait()
            print("start %d: the network shown after %.1f s" % (number, time.monotonic() - began), flush=True)
    finally:
        for helper in helpers:
            helper.kill()
            helper.wait()


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "--inside":
        starts, seed = int(sys.argv[4]), int(sys.argv[5])
        sys.exit(inside(lambda session: scenario(session, starts, seed), sys.argv[2], sys.argv[3]))
    if len(sys.argv) not in (3, 4, 5) or not all(re.fullmatch(r"[0-9]+", value) for value in sys.argv[3:]):
        sys.exit(__doc__)
    starts = int(sys.argv[3]) if len(sys.argv) > 3 else STARTS
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else random.randrange(1 << 31)
    sys.exit(outside(__file__, os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]),
                     arguments=[str(starts), str(seed)],
                     seconds=starts * (SECONDS_PER_START + KILL_WITHIN + KEEP_UP + 10)))


if __name__ == "__main__":
    main()
