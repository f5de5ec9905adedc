#!/usr/bin/python3
"""A network protected by a password stays protected through a crash: File > "Protect With
Password..." saves network.eng as network.engx (and deletes the plain file when asked); an edit is
copied into the recovery folder; the whole network is copied to the clipboard; the program is killed
(SIGKILL). Neither the recovery folder nor the temporary folder nor the settings hold a plain graph
file ("ENG10") then, and every file and
folder there is the user's alone. The next start offers the copy, asks for the password (a wrong one
first), restores the edit, and File > Save writes it into network.engx.

Usage: protect_and_recover.py CIRCLEWRIGHT CIRCLEWRIGHT_TOOL"""

import glob
import json
import os
import signal
import stat

from program_session import (Failure, click, find, menu_command, program_with_settings, run, run_test, wait_find,
                             wait_for)

PASSWORD = "correct horse battery"


def password_field(app, caption):
    # A field that hides what is typed is a "password text" to a screen reader.
    return wait_for("the field %r" % caption,
                    lambda: find(app, "password text", caption) or find(app, "text", caption))


def type_password(app, caption, text):
    click(password_field(app, caption))
    run(["xdotool", "type", "--delay", "20", text])


def captions(session, path, password_file):
    dumped = run([session.tool, "dump", path, "--password-file", password_file])
    return sorted(node["Caption"] for node in json.loads(dumped)["Nodes"])


def plain_graph_files(folders):
    """Every file under the folders that holds the bytes of a plain graph file."""
    found = []
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                path = os.path.join(root, name)
                if os.path.isfile(path) and b"ENG10" in open(path, "rb").read():
                    found.append(path)
    return found


def scenario(session):
    program, recovery = program_with_settings(session, "[Autosave]\nInterval=1\n")
    protected = session.network + "x"
    password_file = os.path.join(session.work, "password")
    with open(password_file, "w") as out:
        out.write(PASSWORD + "\n")

    process = session.start(program)
    frame = session.focus(process, "network.eng")
    menu_command(session.app, "File", "Protect With Password...")
    type_password(session.app, "Password:", PASSWORD)
    type_password(session.app, "Repeat password:", PASSWORD)
    click(wait_find(session.app, "push button", "OK"))
    # The save dialog proposes network.engx.
    click(wait_find(session.app, "push button", "Save"))
    wait_find(session.app, "label", lambda text: text.startswith("The network is now protected"))
    click(wait_find(session.app, "push button", "Delete"))
    wait_for("network.eng to be deleted", lambda: not os.path.exists(session.network))
    frame = session.focus(process, "network.engx")
    data = open(protected, "rb").read()
    if not data.startswith(b"ENGXSAFE") or b"ENG10" in data or b"Stone" in data:
        raise Failure("network.engx is not protected: %r" % data[:16])

    session.check_person(frame, "Bob Stone")
    session.type_into(wait_find(frame, "text", "First:"), "Robert")
    click(wait_find(frame, "page tab", "Connections"))
    copies = wait_for("a protected recovery copy holding the edit", lambda: [
        path for path in glob.glob(os.path.join(recovery, "recovery-*.eng"))
        if os.path.exists(path[:-4] + ".ini") and "Robert Stone" in captions(session, path, password_file)])
    # What is copied goes to the clipboard, never through a file.
    menu_command(session.app, "Edit", "Select All")
    menu_command(session.app, "Edit", "Copy")
    os.kill(process.pid, signal.SIGKILL)
    process.wait(10)

    # The recovery folder and the settings, and the temporary folder (the work folder itself).
    folders = [os.path.join(session.work, name) for name in ("data", "config", "runtime")]
    plain = plain_graph_files(folders) + [path for path in glob.glob(os.path.join(session.work, "*"))
                                          if os.path.isfile(path) and b"ENG10" in open(path, "rb").read()]
    if plain:
        raise Failure("plain graph file bytes on disk after the crash: %s" % plain)
    for path in [recovery] + glob.glob(os.path.join(recovery, "*")):
        mode = stat.S_IMODE(os.stat(path).st_mode)
        if mode != (0o700 if os.path.isdir(path) else 0o600):
            raise Failure("%s is open to others: %o" % (path, mode))
    if not all(os.path.exists(path) for path in copies):
        raise Failure("the recovery copy went with the killed program")

    process = session.start(program, protected)
    wait_find(session.app, "label", lambda text: text.startswith("Circlewright was not closed properly"))
    click(wait_find(session.app, "push button", "Restore"))
    wait_find(session.app, "label", lambda text: text.startswith('"network.engx" is protected by a password'))
    type_password(session.app, "Password:", "not it")
    click(wait_find(session.app, "push button", "OK"))
    wait_find(session.app, "label", lambda text: text.startswith("Wrong password"))
    type_password(session.app, "Password:", PASSWORD)
    click(wait_find(session.app, "push button", "OK"))
    frame = session.focus(process, "network.engx")
    wait_find(frame, "table cell", "Robert Stone")

    before = os.stat(protected).st_mtime_ns
    menu_command(session.app, "File", "Save")
    wait_for("network.engx to be written", lambda: os.stat(protected).st_mtime_ns != before)
    menu_command(session.app, "File", "Exit")
    session.wait_exit(process, "the program to end")
    if captions(session, protected, password_file) != ["Ann Lee", "Carla Diaz", "Robert Stone"]:
        raise Failure("the restored edit is not in the saved file")
    if b"ENG10" in open(protected, "rb").read():
        raise Failure("the save wrote a plain graph file")
    left = glob.glob(os.path.join(recovery, "recovery-*"))
    if left or find(session.app, "label", lambda text: text.startswith("Save changes")):
        raise Failure("recovery files are left after a save and a clean exit: %s" % left)


if __name__ == "__main__":
    run_test(__file__, __doc__, scenario)
