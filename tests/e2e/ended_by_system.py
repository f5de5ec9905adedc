#!/usr/bin/python3
"""Logout, shutdown and `kill` end the program as a quit without questions: after an edit, SIGTERM
(and SIGHUP alike) writes the unsaved work to a recovery copy, removes the lock files beside the
network and in the recovery folder, and ends with exit code 0; the next start offers the copy at
once, without waiting on the ended program's locks.

Usage: ended_by_system.py CIRCLEWRIGHT CIRCLEWRIGHT_TOOL"""

import glob
import os
import signal
import time

from program_session import (Failure, click, program_with_settings, run_test, saved_persons, wait_find)


def captions(tool, path):
    return sorted(node["Caption"] for node in saved_persons(tool, path))


def locks(session, recovery):
    folder = os.path.dirname(session.network)
    return glob.glob(os.path.join(folder, ".*.lock")) + glob.glob(os.path.join(recovery, "*.lock"))


def ended_by(session, program, recovery, signal_number, name):
    process = session.start(program)
    frame = session.focus(process, "network.eng")
    session.check_person(frame, "Bob Stone")
    session.type_into(wait_find(frame, "text", "First:"), name)
    # The edit is still in the form: the signal must store it first.
    os.kill(process.pid, signal_number)
    # Fails unless the exit code is 0.
    session.wait_exit(process, "the program to end after signal %d" % signal_number)
    left = locks(session, recovery)
    if left:
        raise Failure("lock files left behind: %s" % left)
    copies = [path for path in glob.glob(os.path.join(recovery, "recovery-*.eng"))
              if "%s Stone" % name in captions(session.tool, path)]
    if not copies:
        raise Failure("no recovery copy holds the edit \"%s\"" % name)
    if captions(session.tool, session.network) != ["Ann Lee", "Bob Stone", "Carla Diaz"]:
        raise Failure("the network itself was written without the user saving")


def scenario(session):
    # No copy on a timer: only the signal can have written it.
    program, recovery = program_with_settings(session, "[Autosave]\nInterval=3600\n")
    ended_by(session, program, recovery, signal.SIGTERM, "Robert")

    started = time.monotonic()
    process = session.start(program)
    wait_find(session.app, "label", lambda name: name.startswith("Circlewright was ended by the system"))
    if time.monotonic() - started > 30:
        raise Failure("the start after the signal took %.0f s" % (time.monotonic() - started))
    click(wait_find(session.app, "push button", "Discard"))
    session.focus(process, "network.eng")
    os.kill(process.pid, signal.SIGHUP)
    session.wait_exit(process, "the unchanged program to end after SIGHUP")
    if glob.glob(os.path.join(recovery, "recovery-*.eng")) or locks(session, recovery):
        raise Failure("an unchanged network left a copy or a lock: %s" % os.listdir(recovery))

    ended_by(session, program, recovery, signal.SIGHUP, "Bobby")


if __name__ == "__main__":
    run_test(__file__, __doc__, scenario)
