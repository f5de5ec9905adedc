#!/usr/bin/python3
"""Showing persons by value keeps groups whole, as a user with a window manager meets it: with a group
of four collapsed, and again expanded, the Display page's "city" filter with "Bergen" unticked hides
the persons of Bergen outside the group (nothing is left where they were), leaves the group as it
was, and the status bar counts what is on the screen; ticking "Bergen" again gives back the picture
and the counts as they were before, pixel for pixel.

Usage: filter_keeps_groups.py CIRCLEWRIGHT CIRCLEWRIGHT_TOOL [WIDTHxHEIGHT]"""

import json
import os
import shutil
import signal
import subprocess

from program_session import Failure, click, counts, differing, graph_shot, run, run_test, wait_find, wait_for

CITIES = {"Ann Lee": "Oslo", "Bob Stone": "Bergen", "Carl Berg": "Bergen", "Dina Dahl": "Oslo", "Eve Moe": "Bergen",
          "Finn Lie": "Trondheim", "Gro Bakke": "Oslo", "Hans Vik": "Bergen"}
MEMBERS = ["Bob Stone", "Carl Berg", "Dina Dahl", "Eve Moe"]
# Apart from every line and label, so that a person's spot is white once the person is hidden.
POSITIONS = {"Ann Lee": (50, 60), "Bob Stone": (200, 50), "Carl Berg": (290, 60), "Dina Dahl": (170, 140),
             "Eve Moe": (280, 170), "Finn Lie": (90, 300), "Gro Bakke": (330, 300), "Hans Vik": (380, 110),
             "Group_001": (235, 105)}
LINKS = [("Ann Lee", "Bob Stone"), ("Bob Stone", "Carl Berg"), ("Dina Dahl", "Finn Lie"), ("Eve Moe", "Gro Bakke"),
         ("Gro Bakke", "Hans Vik"), ("Ann Lee", "Hans Vik"), ("Finn Lie", "Gro Bakke")]
# The square around a person's centre that is looked at.
SPOT = 9


def network():
    """Eight persons with a city; four of them in a collapsed group, which carries their links outside."""
    ids = {name: "A%07d" % (i + 1) for i, name in enumerate(CITIES)}
    group = "G0000001"
    nodes = [{"ID": ids[name], "Caption": name, "Position": list(POSITIONS[name]), "Attributes": ["city=" + city]}
             for name, city in CITIES.items()]
    for node in nodes:
        if node["Caption"] in MEMBERS:
            node.update(GroupIDs=[group], Enabled=False, Visible=False)
    # At the members' centre, where expanding leaves them.
    nodes.append({"ID": group, "Caption": "Group_001", "Position": list(POSITIONS["Group_001"]), "IsGroup": True,
                  "Shape": 0,
                  "Size": 21})
    links = [{"Source": ids[a], "Target": ids[b]} for a, b in LINKS]
    for a, b in LINKS:
        inside = [name in MEMBERS for name in (a, b)]
        if inside.count(True) == 1:
            outside = b if inside[0] else a
            links.append({"Source": group, "Target": ids[outside]})
    return {"Caption": "Group and filter", "Nodes": nodes, "Links": links}


def spot(session, shot, caption):
    """The square around the person's (or group's) centre in the graph's screenshot."""
    x, y = POSITIONS[caption]
    path = os.path.join(session.work, "%s-%s.png" % (os.path.basename(shot)[:-4], caption.replace(" ", "_")))
    run(["convert", shot, "-crop", "%dx%d+%d+%d" % (SPOT, SPOT, x - SPOT // 2, y - SPOT // 2), "+repage", path])
    return path


def choose_city(session, frame):
    """The attribute "city", typed into the open list of the page's chooser: every value is ticked."""
    click(wait_find(frame, "combo box", "Attribute:"))
    wait_find(session.app, "list item", "city")
    run(["xdotool", "type", "--delay", "30", "city"])
    run(["xdotool", "key", "Return"])
    grid = wait_find(frame, "table", lambda name: name.startswith("Show Persons"))
    wait_find(grid, "table cell", "Bergen")


def toggle_bergen(frame):
    grid = wait_find(frame, "table", lambda name: name.startswith("Show Persons"))
    name = wait_find(grid, "table cell", "Bergen")
    table = grid.queryTable()
    click(table.getAccessibleAt(table.getRowAtIndex(name.getIndexInParent()), 0))


def check_round_trip(session, frame, graph, case, gone, counted):
    """Unticking Bergen leaves nothing drawn where the persons gone were, leaves everybody else and
    the group as they were, and the status bar counts as given; ticking it again gives back the
    picture and the counts."""
    click(wait_find(frame, "page tab", "Display"))
    wait_find(frame, "table", lambda name: name.startswith("Show Persons"))
    shown = wait_for("the status bar's counts", lambda: counts(frame))
    before = graph_shot(session, graph, case + "-before")
    white = os.path.join(session.work, "white.png")
    run(["convert", "-size", "%dx%d" % (SPOT, SPOT), "xc:white", white])

    toggle_bergen(frame)
    wait_for("the counts %r with Bergen unticked (%s)" % (counted, case), lambda: counts(frame) == counted)
    unticked = graph_shot(session, graph, case + "-unticked")
    for caption in POSITIONS:
        if caption in gone:
            if differing(spot(session, unticked, caption), white):
                raise Failure("%s is drawn with Bergen unticked (%s): %s" % (caption, case, unticked))
        elif differing(spot(session, unticked, caption), spot(session, before, caption)):
            raise Failure("%s changed with Bergen unticked (%s): compare %s with %s" % (caption, case, unticked, before))

    toggle_bergen(frame)
    wait_for("the counts %r again (%s)" % (shown, case), lambda: counts(frame) == shown)
    wait_for("the picture as before (%s)" % case,
             lambda: differing(graph_shot(session, graph, case + "-ticked"), before) == 0)


def scenario(session):
    source = os.path.join(session.work, "group.json")
    with open(source, "w") as out:
        json.dump(network(), out)
    run([session.tool, "build", source, session.network])
    # A window manager, as on a desktop: title bars, stacking and focus as a user has them.
    if not shutil.which("openbox"):
        raise Failure("openbox is not installed; scripts/deps installs it")
    manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        process = session.start()
        frame = session.focus(process, "network.eng")
        graph = wait_find(frame, "filler", "Graph")
        wait_for("four persons shown", lambda: counts(frame) == "Persons: 4 of 8 shown   Links: 6 of 10 shown")
        click(wait_find(frame, "page tab", "Display"))
        choose_city(session, frame)
        # The members never come out of the collapsed group.
        check_round_trip(session, frame, graph, "collapsed", ["Hans Vik"] + MEMBERS,
                         "Persons: 3 of 8 shown   Links: 4 of 10 shown")

        click(wait_find(session.app, "menu item", "Graph"))
        click(wait_find(session.app, "menu item", "Group"))
        click(wait_find(session.app, "menu item", "Expand All"))
        wait_for("the group expanded", lambda: (counts(frame) or "").startswith("Persons: 8 of 8 shown"))
        check_round_trip(session, frame, graph, "expanded", ["Hans Vik", "Bob Stone", "Carl Berg", "Eve Moe"],
                         "Persons: 4 of 8 shown   Links: 5 of 10 shown")
    finally:
        manager.send_signal(signal.SIGTERM)
        manager.wait(10)


if __name__ == "__main__":
    run_test(__file__, __doc__, scenario)
