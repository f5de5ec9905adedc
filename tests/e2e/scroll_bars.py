#!/usr/bin/python3
"""The graph shows scroll bars whenever the network is larger than the view, at 100% as when zoomed in:
a network opened larger than the window shows both bars and scrolls to its far persons, nobody moving;
Best Fit takes the bars away; a window made smaller than the fitted network brings them back, still at
100%. (Qt puts no scroll bars into the accessibility tree: a screenshot shows them.)

Usage: scroll_bars.py CIRCLEWRIGHT CIRCLEWRIGHT_TOOL WIDTHxHEIGHT"""

import json
import os

from program_session import (BAR_INSET, Failure, click, differing_pixels, extents, menu_command, point_at, run,
                             run_test, screenshot, scroll_bar_strips, strips_covered, wait_find, wait_for, zoom_label)

NETWORK_TITLE = "  Circlewright 1.0 - network.eng"
# A triangle near the top left, and persons linked to it beyond the right and the bottom of any window on
# a small screen. (Persons without links would go into a column at the left edge when the program
# prepares its layout at the start.)
PERSONS = {"Ann Lee": (80, 80), "Bob Stone": (200, 90), "Carla Diaz": (140, 180),
           "Far Right": (1500, 120), "Far Down": (120, 1100), "Far Corner": (1500, 1100)}
LINKS = ((0, 1), (1, 2), (2, 0), (1, 3), (2, 4), (3, 5))
# How much smaller the window is made than the screen.
SHRINK = (260, 180)


def write_network(session):
    nodes = [{"ID": "%08X" % (0x30000000 + i), "Caption": name, "Position": list(at)}
             for i, (name, at) in enumerate(PERSONS.items())]
    links = [{"Source": nodes[a]["ID"], "Target": nodes[b]["ID"], "TypeName": "friend"} for a, b in LINKS]
    source = os.path.join(session.work, "wide.json")
    with open(source, "w") as out:
        json.dump({"Caption": "Wide", "Nodes": nodes, "Links": links, "ShownLinkTypes": ["friend"]}, out)
    run([session.tool, "build", source, session.network])


def bars(session, graph, name):
    """The shares of the graph's bottom and right strips that a bar covers, on a screenshot."""
    return strips_covered(screenshot(os.path.join(session.work, name + ".png")), scroll_bar_strips(extents(graph)))


def expect_bars(session, frame, graph, what, name):
    wait_for("both scroll bars %s" % what, lambda: min(bars(session, graph, name)) > 0.9)
    if zoom_label(frame).name != "Zoom: 100%":
        raise Failure("%s the zoom is %r, not 100%%" % (what, zoom_label(frame).name))


def scenario(session):
    write_network(session)
    session.start_window_manager()
    process = session.start()
    frame = session.focus(process, "network.eng")
    graph = wait_find(frame, "filler", "Graph")
    wait_for("the zoom label", lambda: zoom_label(frame))
    expect_bars(session, frame, graph, "on the network just opened", "opened")

    # The far persons are reached by scrolling, and scrolling moves nobody: the network stays unchanged.
    x, y, width, height = extents(graph)
    picture = (x + BAR_INSET, y + BAR_INSET, width - 3 * BAR_INSET, height - 3 * BAR_INSET)
    point_at(x + width * 2 // 3, y + height * 2 // 3)
    run(["xdotool", "click", "1"])
    before = screenshot(os.path.join(session.work, "before-scroll.png"))
    run(["xdotool", "key", *["Right"] * 10, *["Down"] * 10])
    wait_for("the arrow keys to scroll the picture",
             lambda: differing_pixels(before, picture, screenshot(os.path.join(session.work, "scrolled.png"))))
    if frame.name != NETWORK_TITLE:
        raise Failure("scrolling changed the network: the title is %r" % frame.name)

    click(wait_find(frame, "push button", "Best Fit"))
    wait_for("the scroll bars to go after Best Fit", lambda: max(bars(session, graph, "fitted")) < 0.1)
    menu_command(session.app, "File", "Save")
    wait_for("the title %r after saving" % NETWORK_TITLE, lambda: frame.name == NETWORK_TITLE)

    # A smaller window: the fitted network no longer fits, the bars come back at 100%, nobody moves.
    window = run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid), "--name", "Circlewright"]).split()[0]
    run(["xdotool", "windowsize", "--sync", window, str(session.screen[0] - SHRINK[0]),
         str(session.screen[1] - SHRINK[1])])
    wait_for("the graph to shrink with the window", lambda: extents(graph)[2] <= width - SHRINK[0] // 2)
    expect_bars(session, frame, graph, "in the smaller window", "smaller")
    if frame.name != NETWORK_TITLE:
        raise Failure("the smaller window changed the network: the title is %r" % frame.name)


if __name__ == "__main__":
    run_test(__file__, __doc__, scenario)
