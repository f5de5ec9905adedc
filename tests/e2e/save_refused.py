#!/usr/bin/python3
"""Saving where the disk refuses, from the program: onto a full disk, into a read-only folder, over a
read-only file and into a folder that is not there. Each time File > Save (or SaveAs... for the
missing folder) must show a message naming the file and the reason, the network must stay open and
changed, the file and its folder must be exactly as they were, and SaveAs... to another place must
then work.

The disk is full on a small tmpfs and the folder read-only on a read-only mount, in a mount namespace
of the test's own (root, and a system that allows mounts). Where mounts are refused, a file size
limit (RLIMIT_FSIZE) stands in for the full disk and an immutable folder (chattr +i) for the
read-only mount; what the file system cannot do is left out. The output says which way was taken.

Usage: save_refused.py CIRCLEWRIGHT CIRCLEWRIGHT_TOOL"""

import os
import shutil
import subprocess
import sys
import tempfile

from program_session import (Failure, build_large_network, click, find, inside, menu_command, outside,
                             program_with_settings, run, saved_persons, wait_find, wait_for)

# Bytes of the graph file: a full disk refuses it in the middle.
FILE_SIZE = 256 << 10
OWN_NAMESPACE = "--own-namespace"


def mounts_refused():
    """Why a mount namespace with a tmpfs cannot be had here, or None when it can."""
    if os.geteuid() != 0:
        return "not root"
    if not shutil.which("unshare"):
        return "no unshare"
    with tempfile.TemporaryDirectory() as folder:
        done = subprocess.run(["unshare", "--mount", "--propagation", "private", "mount", "-t", "tmpfs", "-o",
                               "size=64k", "tmpfs", folder], capture_output=True, text=True)
    return (done.stderr.strip() or "unshare failed") if done.returncode else None


def immutable_refused(path):
    """Why chattr +i does not work on path, or None when it does; path is left as it was."""
    if not shutil.which("chattr"):
        return "no chattr"
    done = subprocess.run(["chattr", "+i", path], capture_output=True, text=True)
    if done.returncode:
        return done.stderr.strip() or "chattr failed"
    run(["chattr", "-i", path])
    return None


class Place:
    """Where a save is refused: the folder of the network, how it is made to refuse, and what the
    message must give as the reason (any of the texts)."""

    def __init__(self, name, way, reasons, folder):
        self.name = name
        self.way = way
        self.reasons = reasons
        self.folder = folder
        self.network = os.path.join(folder, "network.eng")
        self.program = None
        self.target = self.network
        # What makes room elsewhere before SaveAs..., given the process.
        self.make_room = None


def listing(folder):
    """What the folder holds: each file's bytes, and None for each folder in it."""
    paths = {name: os.path.join(folder, name) for name in os.listdir(folder)}
    return {name: open(path, "rb").read() if os.path.isfile(path) else None for name, path in paths.items()}


def refused(session, place, template):
    """Edits the network at the place, has the save refused and checks the aftermath; then saves
    it elsewhere."""
    process = session.start(place.program, place.network)
    frame = session.focus(process, "network.eng")
    session.check_person(frame, "Bob Stone")
    session.type_into(wait_find(frame, "text", "First:"), "Robert", tries=3)
    click(wait_find(frame, "page tab", "Connections"))
    before = listing(place.folder)
    if before.get("network.eng") != template:
        raise Failure("%s: the network is not the one written there" % place.name)

    if place.target == place.network:
        menu_command(session.app, "File", "Save")
    else:
        save_as(session, place.target)
    def shown():
        if process.poll() is not None:
            raise Failure("%s: the program ended during the save, with %d" % (place.name, process.returncode))
        return find(session.app, "label", lambda text: text.startswith("Cannot save file:"))

    message = wait_for("%s: the message that the save failed" % place.name, shown).name
    click(wait_find(session.app, "push button", "OK"))
    if place.target not in message or not any(reason in message for reason in place.reasons):
        raise Failure("%s: the message %r does not name %s and the reason (%s)"
                      % (place.name, message, place.target, " or ".join(place.reasons)))
    if process.poll() is not None:
        raise Failure("%s: the program ended after the refused save" % place.name)
    wait_for("%s: the title to show the network as changed" % place.name,
             lambda: frame.name.endswith("network.eng*"))
    if listing(place.folder) != before:
        raise Failure("%s: the folder changed: %s, was %s"
                      % (place.name, sorted(listing(place.folder)), sorted(before)))

    if place.make_room:
        place.make_room(process)
    elsewhere = os.path.join(session.work, "saved-%s.eng" % place.name.replace(" ", "-"))
    save_as(session, elsewhere)
    wait_for("%s: the network saved elsewhere" % place.name, lambda: os.path.exists(elsewhere))
    wait_for("%s: the title to show the new file as saved" % place.name,
             lambda: frame.name.endswith(os.path.basename(elsewhere)))
    menu_command(session.app, "File", "Exit")
    session.wait_exit(process, "the program to end after File > Exit")
    captions = sorted(node["Caption"] for node in saved_persons(session.tool, elsewhere))
    if captions != ["Ann Lee", "Carla Diaz", "Robert Stone"]:
        raise Failure("%s: the network saved elsewhere holds %s" % (place.name, captions))
    print("%s (%s): refused with %r; saved elsewhere" % (place.name, place.way, message.replace("\r\n", " ")),
          flush=True)


def save_as(session, path):
    menu_command(session.app, "File", "SaveAs...")
    dialog = wait_find(session.app, "dialog", "Save Graph")
    field = wait_find(dialog, "text", "File name:")
    session.type_into(field, path, tries=3)
    run(["xdotool", "key", "Return"])


def limited_program(session, program, limit):
    """A stand-in for the program that runs it with files limited to limit bytes, under its name."""
    folder = os.path.join(session.work, "limited")
    os.mkdir(folder)
    wrapper = os.path.join(folder, os.path.basename(program))
    with open(wrapper, "w") as out:
        out.write('#!/bin/sh\nexec prlimit --fsize=%d:unlimited "%s" "$@"\n' % (limit, program))
    os.chmod(wrapper, 0o755)
    return wrapper


def scenario(session, mounts):
    # Recovery copies (as large as the file) put off beyond the test.
    program, _ = program_with_settings(session, "[Autosave]\nInterval=3600\n")
    template_path = os.path.join(session.work, "template.eng")
    build_large_network(session.tool, template_path, FILE_SIZE)
    template = open(template_path, "rb").read()

    places = []
    cleanup = []

    def place(name, way, reasons, before_copy=None):
        """A place with a folder of its own, into which the network is copied after before_copy
        made the folder ready."""
        result = Place(name, way, reasons, os.path.join(session.work, name.replace(" ", "-")))
        result.program = program
        os.mkdir(result.folder)
        if before_copy:
            before_copy(result.folder)
        shutil.copy(template_path, result.network)
        places.append(result)
        return result

    def mount(*arguments):
        run(["mount", *arguments])
        cleanup.append(["umount", arguments[-1]])

    def immutable(path):
        run(["chattr", "+i", path])
        cleanup.append(["chattr", "-i", path])

    try:
        if mounts:
            # Room for the network, its lock beside it, and half a network more.
            size = "size=%dk" % (len(template) * 3 // 2 // 1024 + 8)
            place("full disk", "a tmpfs with room for one network and half another", ["No space left on device"],
                  lambda folder: mount("-t", "tmpfs", "-o", size, "tmpfs", folder))
            read_only = place("read-only folder", "a read-only bind mount", ["not writable", "Read-only file system"])
            mount("--bind", read_only.folder, read_only.folder)
            run(["mount", "-o", "remount,bind,ro", read_only.folder])
        else:
            full = place("full disk", "files limited to half the network's size (RLIMIT_FSIZE), the limit lifted "
                         "before SaveAs... as another disk would have room", ["File too large"])
            full.program = limited_program(session, program, len(template) // 2)
            full.make_room = lambda process: run(["prlimit", "--pid", str(process.pid), "--fsize=unlimited:unlimited"])
            why = immutable_refused(session.work)
            if why:
                print("read-only folder: cannot be tested here (no mounts, and chattr: %s)" % why)
            else:
                immutable(place("read-only folder", "an immutable folder (chattr +i)",
                                ["not writable", "Operation not permitted", "Permission denied"]).folder)
        why = immutable_refused(session.work)
        if why:
            print("read-only file: cannot be tested here (chattr: %s)" % why)
        else:
            immutable(place("read-only file", "an immutable file (chattr +i)",
                            ["not writable", "Operation not permitted", "Permission denied"]).network)
        missing = place("missing folder", "SaveAs... into a folder that is not there", ["No such file or directory"])
        missing.target = os.path.join(missing.folder, "not-there", "network.eng")

        print("Ways taken: %s" % "; ".join("%s: %s" % (each.name, each.way) for each in places), flush=True)
        for each in places:
            refused(session, each, template)
    finally:
        for command in reversed(cleanup):
            subprocess.run(command)


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--inside":
        sys.exit(inside(lambda session: scenario(session, sys.argv[4] == "mounts"), sys.argv[2], sys.argv[3]))
    own = len(sys.argv) == 4 and sys.argv[1] == OWN_NAMESPACE
    if len(sys.argv) != 3 and not own:
        sys.exit(__doc__)
    program, tool = (os.path.abspath(path) for path in sys.argv[-2:])
    if not own:
        refused_because = mounts_refused()
        if refused_because is None:
            # Everything, the program included, runs in a mount namespace of its own, where the
            # test's mounts are private to it and go with it.
            os.execvp("unshare", ["unshare", "--mount", "--propagation", "private", "/usr/bin/python3",
                                  os.path.abspath(__file__), OWN_NAMESPACE, program, tool])
        print("save_refused: mounts are refused here (%s): a file size limit and chattr stand in" % refused_because)
    sys.exit(outside(__file__, program, tool, arguments=["mounts" if own else "limits"]))


if __name__ == "__main__":
    main()
