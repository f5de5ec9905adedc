#!/usr/bin/python3
"""Twenty kills (SIGKILL) at random moments of a scripted run of edits, with the recovery interval
shortened to a second. Each round starts the program, restores the recovery copy when one was left
(it must be offered exactly then, and hold what the copy held), renames a person, and in some rounds
saves with File > Save; every fourth round is killed shortly after the click on File > Save, while
the file is being written. After every kill the graph file is either the old or the new complete
file, and the copy holds a state the work went through, the last one once it had been written.
Finally the restored work is saved and the program closed, leaving nothing in the recovery folder.

Usage: kill_twenty_times.py CIRCLEWRIGHT CIRCLEWRIGHT_TOOL [SEED]
(the seed, random when not given, is printed and repeats the moments of the kills.)"""

import glob
import json
import os
import random
import re
import signal
import sys
import threading
import time

from program_session import (STEP_DEADLINE, Failure, build_large_network, click, file_stamp, find, inside,
                             menu_command, outside, program_with_settings, run, wait_find, wait_for)

KILLS = 20
# Every SAVE_ROUNDS-th round saves; every KILL_IN_SAVE-th round is killed during its save.
SAVE_ROUNDS = 2
KILL_IN_SAVE = 4
LAST_NAMES = ("Lee", "Stone", "Diaz")
# Bytes of the graph file: writing it takes a while.
FILE_SIZE = 2 << 20
# Seconds a round may take beyond the start and the steps of program_session.
ROUND_SECONDS = 60


class Killed(BaseException):
    """Raised in the scenario's thread when the program was killed: no wait of the round may
    swallow it as it swallows the errors of vanished nodes."""


class Killer:
    """Kills the process at a moment and interrupts what the scenario is waiting for. Facts of the
    round that were seen before the kill are kept; what is seen after it may have come too late."""

    # Whether the interruption may raise Killed: only inside the round's handling of it.
    armed = False

    def __init__(self, process):
        self.process = process
        self.lock = threading.Lock()
        self.done = False
        self.facts = {}
        self.timer = None

    def kill_after(self, seconds):
        self.timer = threading.Timer(seconds, self.kill, kwargs={"interrupt": True})
        self.timer.start()

    def kill(self, interrupt=False):
        with self.lock:
            if self.done:
                return
            self.done = True
            self.process.kill()
        # Until the scenario has taken note: an interruption may come where it is lost.
        while interrupt and Killer.armed:
            signal.pthread_kill(threading.main_thread().ident, signal.SIGUSR1)
            time.sleep(0.05)

    def seen(self, fact, value=True):
        with self.lock:
            if not self.done:
                self.facts[fact] = value

    def finish(self):
        self.process.wait(30)
        if self.timer:
            self.timer.cancel()
        if self.process.returncode != -signal.SIGKILL:
            raise Failure("the program ended by itself, with %d, before it was killed" % self.process.returncode)


def raise_killed(signum, frame):
    # Inside PyGObject the exception would come from a call out of C, which prints it and goes on.
    if Killer.armed and "/gi/" not in frame.f_code.co_filename:
        raise Killed()


def dump(tool, path):
    return run([tool, "dump", path])


def captions_of(dumped):
    """The persons' captions of a dumped network, sorted: the state of the work."""
    return tuple(sorted(node["Caption"] for node in json.loads(dumped)["Nodes"]))


def captions(tool, path):
    return captions_of(dump(tool, path))


class Work:
    """What the scenario knows of the network: the states the edits went through, the file's
    last saved content, and the recovery folder."""

    def __init__(self, session, recovery):
        self.recovery = recovery
        self.saved = dump(session.tool, session.network)
        self.state = captions(session.tool, session.network)
        # The states of the current round, the first being where it began.
        self.states = [self.state]

    def copies(self):
        return sorted(glob.glob(os.path.join(self.recovery, "recovery-*.eng")))

    def own_copy(self, process):
        return next((path for path in self.copies() if "-%d-" % process.pid in os.path.basename(path)), None)

    def renamed(self, round_number):
        """The state after this round's rename, the person's caption before it and the new first
        name."""
        last = LAST_NAMES[round_number % len(LAST_NAMES)]
        before = next(caption for caption in self.state if caption.endswith(" " + last))
        first = "%s%d" % (before.split()[0].rstrip("0123456789"), round_number)
        after = "%s %s" % (first, last)
        return tuple(sorted([after if caption == before else caption for caption in self.state])), before, first


def start(session, work, program):
    """Starts the program; restores the copy that the last kill left, which must be offered exactly
    when there is one. The process and its main window."""
    left = work.copies()
    expected = captions(session.tool, left[0]) if left else None
    if len(left) > 1:
        raise Failure("more than one recovery copy is left: %s" % left)
    process = session.start(program)
    if expected:
        wait_find(session.app, "label", lambda name: name.startswith("Circlewright was not closed properly"))
        click(wait_find(session.app, "push button", "Restore"))
    frame = session.focus(process, "network.eng")
    if find(session.app, "label", lambda name: name.startswith("Circlewright was not closed properly")):
        raise Failure("the program offers a recovery copy although none was left")
    if expected:
        # The restored work is guarded at once by a copy of its own.
        copy = wait_for("the restored work's own copy", lambda: work.own_copy(process))
        restored = wait_for("the own copy to be written", lambda: os.path.exists(copy) and captions(session.tool, copy))
        if restored != expected:
            raise Failure("the restored work is %s, the copy held %s" % (restored, expected))
        work.state = expected
    if dump(session.tool, session.network) != work.saved:
        raise Failure("the graph file changed at the start")
    work.states = [work.state]
    return process, frame


def edit(session, work, frame, killer, number):
    """Renames a person and waits for the copy to hold it."""
    state, before, first = work.renamed(number)
    session.check_person(frame, before)
    session.type_into(wait_find(frame, "text", "First:"), first, tries=3)
    work.states.append(state)
    # Leaving the page stores what was typed.
    click(wait_find(frame, "page tab", "Connections"))
    wait_for("a recovery copy holding %s" % (state,),
             lambda: (lambda path: path and captions(session.tool, path) == state)(work.own_copy(killer.process)))
    killer.seen("copied", state)


def save(session, work, killer, kill_within=None):
    """File > Save, and the seconds from the click to the file's replacement; killed at a random
    moment of those seconds' length when kill_within is given, counted from the click."""
    click(wait_find(session.app, "menu item", "File"))
    item = wait_find(session.app, "menu item", "Save")
    unsaved = file_stamp(session.network)
    killer.seen("save clicked", work.states[-1])
    if kill_within is not None:
        killer.kill_after(kill_within)
    clicked = time.monotonic()
    click(item)
    # Polled closely: the time is the measure of the kills during a save.
    while file_stamp(session.network) == unsaved:
        if time.monotonic() - clicked > STEP_DEADLINE:
            raise Failure("File > Save did not write the file in %d s" % STEP_DEADLINE)
        time.sleep(0.002)
    killer.seen("saved", work.states[-1])
    return time.monotonic() - clicked


def check_after_kill(session, work, killer, number):
    """The file is the old or the new complete file; the copy holds a state the work went through."""
    try:
        now = dump(session.tool, session.network)
    except Failure as error:
        raise Failure("after kill %d the graph file cannot be read: %s" % (number, error))
    was = captions_of(now)
    new = killer.facts.get("save clicked")
    if now == work.saved:
        if "saved" in killer.facts:
            raise Failure("after kill %d the graph file is the old one although its save had ended" % number)
        outcome = "the old file"
    elif new is not None and was == new:
        work.saved = now
        outcome = "the new file"
    else:
        raise Failure("after kill %d the graph file holds %s; it held %s and no save of anything else had begun"
                      % (number, was, captions_of(work.saved)))
    left = work.copies()
    if left:
        held = captions(session.tool, left[0])
        if held not in work.states:
            raise Failure("after kill %d the copy holds %s, which the work never was" % (number, held))
        if "copied" in killer.facts and held != killer.facts["copied"]:
            raise Failure("after kill %d the copy holds %s, not the last state written, %s"
                          % (number, held, killer.facts["copied"]))
        work.state = held
    else:
        # Nothing to restore: the next start opens the file.
        work.state = was
    return outcome, "a copy" if left else "no copy"


def scenario(session, seed):
    print("kill_twenty_times: seed %d" % seed, flush=True)
    chance = random.Random(seed)
    # Recovery copies every second.
    program, recovery = program_with_settings(session, "[Autosave]\nInterval=1\n")
    # A large file, so that a save takes long enough to be cut short.
    build_large_network(session.tool, session.network, FILE_SIZE)

    work = Work(session, recovery)
    signal.signal(signal.SIGUSR1, raise_killed)
    round_seconds = save_seconds = None
    for number in range(1, KILLS + 1):
        process, frame = start(session, work, program)
        killer = Killer(process)
        when = ""
        Killer.armed = True
        try:
            try:
                began = time.monotonic()
                if number == 1:
                    # The first round is timed, and killed once it is done.
                    edit(session, work, frame, killer, number)
                    save_seconds = save(session, work, killer)
                    round_seconds = time.monotonic() - began
                    when = "after the round (%.1f s, the save %.3f s)" % (round_seconds, save_seconds)
                    killer.kill()
                elif number % KILL_IN_SAVE == 0:
                    edit(session, work, frame, killer, number)
                    delay = chance.uniform(0, 1.5 * save_seconds)
                    when = "%.3f s after the click on File > Save" % delay
                    save(session, work, killer, delay)
                    time.sleep(STEP_DEADLINE)
                else:
                    delay = chance.uniform(0, round_seconds)
                    when = "%.1f s into the round" % delay
                    killer.kill_after(delay)
                    edit(session, work, frame, killer, number)
                    if number % SAVE_ROUNDS == 0:
                        save(session, work, killer)
                    time.sleep(round_seconds * 2)
            except Exception:
                # What fails once the program is gone is the kill's doing.
                if not killer.done:
                    killer.kill()
                    raise
            Killer.armed = False
        except Killed:
            Killer.armed = False
        killer.finish()
        # A kill may have come in the middle of a key or click.
        run(["xdotool", "keyup", "ctrl", "shift", "alt"])
        run(["xdotool", "mouseup", "1"])
        file_outcome, copy_outcome = check_after_kill(session, work, killer, number)
        if "save clicked" in killer.facts:
            when += " (the save had ended)" if "saved" in killer.facts else " (the save had not ended)"
        print("kill %d %s: %s, %s" % (number, when, file_outcome, copy_outcome), flush=True)
    signal.signal(signal.SIGUSR1, signal.SIG_DFL)

    # The last restored work is saved, and a clean exit leaves nothing behind.
    process, frame = start(session, work, program)
    unsaved = file_stamp(session.network)
    menu_command(session.app, "File", "Save")
    wait_for("the file to be written", lambda: file_stamp(session.network) != unsaved)
    menu_command(session.app, "File", "Exit")
    session.wait_exit(process, "the program to end after File > Exit")
    saved = captions(session.tool, session.network)
    if saved != work.state:
        raise Failure("the saved file holds %s, the work was %s" % (saved, work.state))
    if os.listdir(recovery):
        raise Failure("files are left in the recovery folder: %s" % sorted(os.listdir(recovery)))


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--inside":
        seed = int(sys.argv[4])
        sys.exit(inside(lambda session: scenario(session, seed), sys.argv[2], sys.argv[3]))
    if len(sys.argv) not in (3, 4) or not all(re.fullmatch(r"[0-9]+", value) for value in sys.argv[3:]):
        sys.exit(__doc__)
    seed = int(sys.argv[3]) if len(sys.argv) == 4 else random.randrange(1 << 31)
    sys.exit(outside(__file__, os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]),
                     arguments=[str(seed)], seconds=KILLS * ROUND_SECONDS))


if __name__ == "__main__":
    main()
