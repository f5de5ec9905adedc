#!/usr/bin/python3
"""The display defaults as a user sets them, on a screen that draws two pixels for each point
(QT_SCALE_FACTOR=2): Options > Default Display Settings opens the dialog, whose every control lies
inside it and on the screen on each tab; the link width typed on the Links tab and OK write the
display-defaults file; "Reset display to default" then gives the network's links that width, which
File > Save keeps.

Usage: display_defaults.py CIRCLEWRIGHT CIRCLEWRIGHT_TOOL [WIDTHxHEIGHT]"""

import json
import os

from program_session import (Failure, describe, descendants, extents, file_stamp, find, on_screen, point_at,
                             program_with_settings, run, run_test, wait_find, wait_for)

TABS = ("Colours", "Switches", "Persons", "Links", "Fonts")
WIDTH = 5
# Qt tells the accessibility bus where controls are in points, not in the screen's pixels.
SCALE = 2


def click(node):
    """A real click in the middle of the node, at the screen's pixels."""
    x, y, width, height = extents(node)
    if width <= 0 or height <= 0:
        raise Failure("%s has no area on the screen" % describe(node))
    point_at(SCALE * (x + width // 2), SCALE * (y + height // 2))
    run(["xdotool", "click", "1"])


def menu_command(app, menu, item):
    click(wait_find(app, "menu item", menu))
    click(wait_find(app, "menu item", item))


def inside_box(box, area):
    x, y, width, height = box
    left, top, area_width, area_height = area
    return left <= x and top <= y and x + width <= left + area_width and y + height <= top + area_height


def check_unclipped(dialog, screen):
    area = extents(dialog)
    if not inside_box(area, (0, 0) + tuple(extent // SCALE for extent in screen)):
        raise Failure("the dialog %s does not fit the screen %s" % (area, screen))
    for node, _ in descendants(dialog):
        # A closed combo box's list is no part of the dialog's face.
        if not on_screen(node) or node.getRoleName() in ("list", "list item"):
            continue
        box = extents(node)
        if box[2] > 0 and box[3] > 0 and not inside_box(box, area):
            raise Failure("%s at %s is cut off by the dialog at %s" % (describe(node), box, area))


def scenario(session):
    program, _ = program_with_settings(session, "")
    session.env["QT_SCALE_FACTOR"] = str(SCALE)
    process = session.start(program)
    app = session.app
    frame = session.focus(process, "network.eng")

    menu_command(app, "Options", "Default Display Settings")
    dialog = wait_find(app, "dialog", "Default Display Settings")
    for tab in TABS:
        click(wait_find(dialog, "page tab", tab))
        check_unclipped(dialog, session.screen)
    click(wait_find(dialog, "page tab", "Links"))
    width = wait_find(dialog, "spin button", "Width:")
    click(width)
    run(["xdotool", "key", "ctrl+a"])
    run(["xdotool", "type", str(WIDTH)])
    run(["xdotool", "key", "Tab"])
    click(wait_find(dialog, "push button", "OK"))
    wait_for("the dialog to close", lambda: find(app, "dialog", "Default Display Settings") is None)
    defaults = os.path.join(os.path.dirname(program), "enDispSettings.ini")
    with open(defaults) as ini:
        if "eWidth=%d\n" % WIDTH not in ini.read():
            raise Failure("the display defaults do not hold the width %d" % WIDTH)

    click(wait_find(frame, "push button", "Reset display to default"))
    unsaved = file_stamp(session.network)
    menu_command(app, "File", "Save")
    wait_for("the file to be written", lambda: file_stamp(session.network) != unsaved)
    menu_command(app, "File", "Exit")
    session.wait_exit(process, "the program to end after File > Exit")
    links = json.loads(run([session.tool, "dump", session.network]))["Links"]
    widths = {link["Width"] for link in links}
    if widths != {WIDTH}:
        raise Failure("the saved links have the widths %s, not %d" % (sorted(widths), WIDTH))


if __name__ == "__main__":
    run_test(__file__, __doc__, scenario)
