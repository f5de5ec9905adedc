#!/usr/bin/python3
"""The habits of a desktop program on a netbook's screen with a window manager: View > Magnify draws a
person larger (its pixels on the screen grow with the square of the magnification) while the file
saved is the same as before; a right click on a person opens its menu, whose Delete removes the
person and Undo brings the person back; and the Connections page makes a link with keys alone
(Alt and the tab's letter, Tab, Home, Down, the space bar and Enter).

Usage: view_and_right_click.py CIRCLEWRIGHT CIRCLEWRIGHT_TOOL [WIDTHxHEIGHT]"""

import json
import os

from program_session import (Failure, click, counts, differing, extents, find, graph_shot, menu_command,
                             program_with_settings, run, run_test, screenshot, wait_find, wait_for)

# Near the middle of the graph, so that they stay in sight when the picture is magnified about it.
POSITIONS = {"Ann Lee": (230, 200), "Bob Stone": (300, 260), "Carl Berg": (250, 300)}


def network():
    ids = {name: "A%07d" % (i + 1) for i, name in enumerate(POSITIONS)}
    nodes = [{"ID": ids[name], "Caption": name, "Position": list(place)} for name, place in POSITIONS.items()]
    # Linked, so that no layout puts anybody into the column of persons without links.
    links = [{"Source": ids[a], "Target": ids[b], "TypeName": "family", "Attributes": ["strength=0.8"]}
             for a, b in (("Ann Lee", "Bob Stone"), ("Bob Stone", "Carl Berg"))]
    return {"Caption": "Three", "Nodes": nodes, "Links": links, "ShownLinkTypes": ["family"]}


def colour_at(shot, x, y):
    return run(["convert", shot, "-format", "%%[pixel:p{%d,%d}]" % (x, y), "info:"]).strip()


def pixels_of(shot, colour):
    return int(float(run(["convert", shot, "-fill", "black", "+opaque", colour, "-fill", "white", "-opaque", colour,
                          "-format", "%[fx:mean*w*h]", "info:"])))


def dump(session):
    return json.loads(run([session.tool, "dump", session.network]))


def save(session):
    before = os.stat(session.network).st_mtime_ns
    menu_command(session.app, "File", "Save")
    wait_for("the file saved", lambda: os.stat(session.network).st_mtime_ns != before)


def focused(session):
    """The roles and names of what says it has the keyboard (a list's current cell says so too,
    also once the list has lost the keyboard)."""
    import pyatspi
    from program_session import descendants
    found = []
    for node, _ in descendants(session.app):
        try:
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                found.append((node.getRoleName(), node.name))
        except Exception:
            pass
    return found


def tab_to(session, role, name, key="Tab"):
    """Tab (or another key) until the control has the keyboard."""
    for _ in range(40):
        if (role, name) in focused(session):
            return
        run(["xdotool", "key", key])
    raise Failure("%s never reached %s %r (at %r)" % (key, role, name, focused(session)))


def zoom_text(frame):
    label = find(frame, "label", lambda name: name.startswith("Zoom: "))
    return label.name if label else ""


def magnify(session, frame, graph):
    person = POSITIONS["Ann Lee"]
    plain = graph_shot(session, graph, "plain")
    colour = colour_at(plain, *person)
    before = pixels_of(plain, colour)
    if before < 50:
        raise Failure("Ann Lee is drawn in %s with only %d pixels: %s" % (colour, before, plain))
    save(session)
    saved = dump(session)
    # Once through the menu, twice by its keys: 200%.
    click(wait_find(session.app, "menu item", "View"))
    click(wait_find(session.app, "menu item", "Magnify"))
    click(wait_find(session.app, "menu item", "Larger"))
    run(["xdotool", "key", "ctrl+alt+plus"])
    run(["xdotool", "key", "ctrl+alt+plus"])
    wait_for("the status bar to say 200%", lambda: "Magnified: 200%" in zoom_text(frame))
    # Counted once the picture shows it.
    magnified = os.path.join(session.work, "magnified.png")
    try:
        wait_for("the persons drawn four times as large",
                 lambda: 3 * before < pixels_of(graph_shot(session, graph, "magnified"), colour) < 5 * before)
    except Failure:
        raise Failure("magnified twice, the persons take %d pixels of %s instead of about 4 x %d: %s and %s"
                      % (pixels_of(magnified, colour), colour, before, plain, magnified))
    if frame.name.endswith("*"):
        raise Failure("magnifying marked the network as changed: %r" % frame.name)
    save(session)
    if dump(session) != saved:
        raise Failure("the file saved magnified differs from the one saved before")
    run(["xdotool", "key", "ctrl+alt+0"])
    wait_for("the picture at its own size again", lambda: "Magnified" not in zoom_text(frame))
    actual = pixels_of(graph_shot(session, graph, "actual"), colour)
    if abs(actual - before) > before // 20:
        raise Failure("back at its own size, the persons take %d pixels instead of %d" % (actual, before))


def right_click_delete(session, frame, graph):
    gx, gy, _, _ = extents(graph)
    x, y = POSITIONS["Carl Berg"]
    closed = screenshot(os.path.join(session.work, "menu-closed.png"))
    run(["xdotool", "mousemove", "--sync", str(gx + x), str(gy + y), "click", "3"])
    # A menu that pops up is no part of the accessibility tree (screen readers hear of it as it
    # takes the keys): it is seen on the screen, and its Delete chosen by its letter.
    wait_for("the person's menu on the screen", lambda: differing(
        screenshot(os.path.join(session.work, "menu-open.png")), closed) > 2000)
    run(["xdotool", "key", "d"])
    wait_find(session.app, "label", 'Delete "Carl Berg"?')
    click(wait_find(session.app, "push button", "Yes"))
    wait_for("two persons left", lambda: (counts(frame) or "").startswith("Persons: 2 of 2 shown"))
    run(["xdotool", "key", "ctrl+z"])
    wait_for("three persons again", lambda: (counts(frame) or "").startswith("Persons: 3 of 3 shown"))


def link_by_keys(session, frame):
    """Ann Lee to Carl Berg by the first link type, with keys alone."""
    run(["xdotool", "key", "alt+c"])
    wait_find(frame, "table", "Person(s)")
    # The persons chosen on the Persons page come ticked: None unticks them first.
    tab_to(session, "table", "Person(s)")
    tab_to(session, "push button", "None")
    run(["xdotool", "key", "space"])
    tab_to(session, "table", "Person(s)", "shift+Tab")
    run(["xdotool", "key", "Home", "space"])
    tab_to(session, "table", "... is(are) linked to")
    run(["xdotool", "key", "Home", "Down", "Down", "space"])
    tab_to(session, "table", "Link types")
    run(["xdotool", "key", "Home", "space"])
    tab_to(session, "push button", "Create Links")
    run(["xdotool", "key", "Return"])
    wait_for("the new link", lambda: "Links: 3 of 3 shown" in (counts(frame) or ""))
    save(session)
    links = {(link["Source"], link["Target"]) for link in dump(session)["Links"]}
    if ("A0000001", "A0000003") not in links:
        raise Failure("no link from Ann Lee to Carl Berg in the file: %r" % links)


def scenario(session):
    source = os.path.join(session.work, "three.json")
    with open(source, "w") as out:
        json.dump(network(), out)
    run([session.tool, "build", source, session.network])
    session.start_window_manager()
    # Settings of its own: no magnification left from elsewhere, and two link types.
    program, _ = program_with_settings(session, "[LinkTypes]\nfamily=39168\nfriend=14057984\n")
    process = session.start(program)
    frame = session.focus(process, "network.eng")
    graph = wait_find(frame, "filler", "Graph")
    wait_for("three persons shown", lambda: (counts(frame) or "").startswith("Persons: 3 of 3 shown"))
    magnify(session, frame, graph)
    right_click_delete(session, frame, graph)
    link_by_keys(session, frame)
    menu_command(session.app, "File", "Exit")
    # A layout still moving the persons after the save leaves changes to decline.
    if wait_for("the end or a question", lambda: process.poll() is not None or find(session.app, "push button", "No")):
        if process.poll() is None:
            click(find(session.app, "push button", "No"))
    session.wait_exit(process, "the program to end after File > Exit")


if __name__ == "__main__":
    run_test(__file__, __doc__, scenario)
