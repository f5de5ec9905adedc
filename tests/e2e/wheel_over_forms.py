#!/usr/bin/python3
"""The wheel over a form, as a person scrolls a page with the pointer resting wherever it happens to
be: on a screen of the given size with a window manager, a person of the example network checked
and saved, the wheel turns down and up over every combo box and spin box of every page. Each time
the page scrolls (where it is taller than its area) and the control keeps its value; afterwards
every page shows what it showed before, the network is not marked changed, and saving it again
writes what the file held.

Usage: wheel_over_forms.py CIRCLEWRIGHT CIRCLEWRIGHT_TOOL WIDTHxHEIGHT"""

import json
import os
import time

from program_session import (HERE, Failure, click, describe, extents, file_stamp, has_state, menu_command, point_at,
                             run, run_test, text_of, wait_find, wait_for)

EXAMPLE = os.path.join(HERE, os.pardir, os.pardir, "data", "example-network.json")
PERSON = "Maya Lindqvist"
NETWORK_TITLE = "  Circlewright 1.0 - network.eng"
PAGES = ("Persons", "Connections", "Attributes", "Display")
VALUE_ROLES = {"combo box", "spin button", "slider"}
# Extents of a page that has reached the end of its range lie this close to it.
SLACK = 2
# A page that moves the wheel's way scrolls away from a control in this many turns at most.
MOST_TURNS = 40


def value_of(control):
    """What a value control shows: a spin box its text, a combo box its text (an editable one) or
    its name (which is its text unless it has an accessible name of its own)."""
    if control.getRoleName() != "combo box":
        return text_of(control)
    for index in range(control.childCount):
        child = control.getChildAtIndex(index)
        if child is not None and child.getRoleName() == "text":
            return text_of(child)
    return control.name


def state_of(area):
    """What the page shows, as a screen reader reads it: every control with its name, text, value
    and check mark, the lists of combo boxes left out. Places are not part of it."""
    shown = []
    pending = [(area, 0)]
    while pending:
        node, depth = pending.pop()
        role = node.getRoleName()
        if role == "scroll bar":
            continue  # where the page is scrolled to, which the wheel is for
        entry = [depth, role, node.name, has_state(node, "checked")]
        try:
            entry.append(text_of(node))
        except Exception:
            pass  # no text
        try:
            entry.append(node.queryValue().currentValue)
        except Exception:
            pass  # no value
        if role in VALUE_ROLES:
            shown.append(tuple(entry + [value_of(node)]))
            continue
        shown.append(tuple(entry))
        pending.extend((node.getChildAtIndex(i), depth + 1) for i in reversed(range(node.childCount)))
    return shown


def form_of(area):
    """The form the page's area scrolls: the area holds its viewport, which holds the form."""
    viewport = area.getChildAtIndex(0)
    return viewport.getChildAtIndex(0) if viewport is not None else None


def value_controls(area):
    found = []
    pending = [area]
    while pending:
        node = pending.pop()
        if node.getRoleName() in VALUE_ROLES:
            if has_state(node, "showing"):
                found.append(node)
            continue
        pending.extend(node.getChildAtIndex(i) for i in range(node.childCount))
    return sorted(found, key=lambda control: extents(control)[1])


def turn(notches):
    """Turns the wheel where the pointer is: down for positive notches, up for negative ones."""
    button = "5" if notches > 0 else "4"
    for _ in range(abs(notches)):
        run(["xdotool", "click", button])
    # The program has taken the turns when it answers again.
    time.sleep(0.3)


def centre(box):
    return box[0] + box[2] // 2, box[1] + box[3] // 2


def roll_over(control, area, form, caption):
    """Turns the wheel down and up over the control: the control keeps its value, and the page
    scrolls unless it is at the end of its range that way."""
    view = extents(area)
    what = "%s on the %s page" % (describe(control), caption)
    # The control may have the focus that a page shown puts on its first control: the user did
    # not put it there, so the wheel leaves it alone all the same.
    before = value_of(control)
    scrolls = extents(form)[3] > view[3] + SLACK
    for notches in (1, -1):
        page = extents(form)[1]
        box = extents(control)
        x, y = centre(box)
        if not view[1] <= y < view[1] + view[3]:
            raise Failure("%s lies outside the page's area %s at %s" % (what, view, box))
        point_at(x, y)
        turn(notches)
        if value_of(control) != before:
            raise Failure("the wheel turned %s over %s changed its value from %r to %r"
                          % ("down" if notches > 0 else "up", what, before, value_of(control)))
        moved = extents(form)[1]
        at_end = (page + extents(form)[3] <= view[1] + view[3] + SLACK) if notches > 0 else page >= view[1] - SLACK
        if scrolls and moved == page and not at_end:
            raise Failure("the wheel turned %s over %s did not scroll the page (the form at %d, its area %s)"
                          % ("down" if notches > 0 else "up", what, page, view))
        if not scrolls and moved != page:
            raise Failure("the %s page fits its area, yet the wheel moved its form" % caption)
    return scrolls


def bring_into_view(control, area, form, last, caption):
    """Turns the wheel down over the control handled last until this one lies in the page's area."""
    view = extents(area)
    for _ in range(MOST_TURNS):
        if centre(extents(control))[1] < view[1] + view[3]:
            return
        point_at(*centre(extents(last)))
        turn(1)
    raise Failure("%s on the %s page never scrolled into view" % (describe(control), caption))


def save(session, frame):
    """Saves until the network stays unmarked: the layout that a checked person starts moves
    persons for a while, and each move marks the network changed."""
    for _ in range(10):
        unsaved = file_stamp(session.network)
        menu_command(session.app, "File", "Save")
        wait_for("File > Save to write the file", lambda: file_stamp(session.network) != unsaved)
        time.sleep(2)
        if frame.name == NETWORK_TITLE:
            return json.loads(run([session.tool, "dump", session.network]))
    raise Failure("the network is still marked changed after saving: %r" % frame.name)


def scenario(session):
    run([session.tool, "build", EXAMPLE, session.network])
    session.start_window_manager()
    process = session.start()
    frame = session.focus(process, "network.eng")
    # The form shows a person's details: the values the wheel must leave alone.
    session.check_person(frame, PERSON)
    saved = save(session, frame)

    scrolled = []
    for caption in PAGES:
        click(wait_find(frame, "page tab", caption))
        area = wait_find(frame, "filler", caption)
        form = form_of(area)
        if form is None:
            raise Failure("the %s page's area holds no form" % caption)
        shown = state_of(area)
        controls = value_controls(area)
        if caption != "Attributes" and not controls:
            raise Failure("the %s page shows no value control" % caption)
        last = None
        for control in controls:
            if last is not None:
                bring_into_view(control, area, form, last, caption)
            if roll_over(control, area, form, caption) and caption not in scrolled:
                scrolled.append(caption)
            last = control
        if state_of(area) != shown:
            changed = [entry for entry in state_of(area) if entry not in shown]
            raise Failure("after the wheel the %s page shows otherwise: %s" % (caption, changed[:10]))
        if frame.name != NETWORK_TITLE:
            raise Failure("after the wheel over the %s page the title reads %r" % (caption, frame.name))
    # On a small screen the long Persons form scrolls.
    if "Persons" not in scrolled and session.screen[1] <= 600:
        raise Failure("the Persons page did not scroll on a screen %dx%d" % session.screen)
    print("e2e: pages that scrolled under the wheel: %s" % ", ".join(scrolled))

    if save(session, frame) != saved:
        raise Failure("saving after the wheel wrote another network than before it")


if __name__ == "__main__":
    run_test(__file__, __doc__, scenario)
