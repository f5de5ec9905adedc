#!/usr/bin/python3
"""One user action is one undo step, and an action that changes nothing is none: tabbing through the
Persons page's form without typing leaves no step and no mark of unsaved changes in the title;
Create Links on the Connections page with the layout that follows it is one step, "Undo Create
Links", and one undo brings the network back to the saved file, layout and all.

Usage: undo_steps.py CIRCLEWRIGHT CIRCLEWRIGHT_TOOL [WIDTHxHEIGHT]"""

import os

from program_session import (Failure, click, find, menu_command, program_with_settings, run, run_test, wait_find,
                             wait_for)


def undo_item(app):
    return find(app, "menu item", lambda name: name.startswith("Undo"), showing=False)


def check_row(frame, table_name, caption):
    grid = wait_find(frame, "table", table_name)
    cell = wait_find(grid, "table cell", caption)
    table = grid.queryTable()
    click(table.getAccessibleAt(table.getRowAtIndex(cell.getIndexInParent()), 0))


def scenario(session):
    # Choosing a person arranges nothing here: the layout would be a step of its own.
    program, _ = program_with_settings(session, "[LinkTypes]\nis friend of=\n[Graph]\nArrangeAroundChosenPerson=0\n")
    process = session.start(program)
    frame = session.focus(process, "network.eng")

    session.check_person(frame, "Bob Stone")
    click(wait_find(frame, "text", "First:"))
    for _ in range(14):
        run(["xdotool", "key", "Tab"])
    click(wait_find(frame, "page tab", "Connections"))
    wait_for("the pages to settle", lambda: find(frame, "table", "Person(s)"))
    if "*" in frame.name:
        raise Failure("tabbing through the form marked the network changed: %r" % frame.name)
    if undo_item(session.app).name != "Undo":
        raise Failure("tabbing through the form made an undo step: %r" % undo_item(session.app).name)

    check_row(frame, "Person(s)", "Ann Lee")
    check_row(frame, "... is(are) linked to", "Carla Diaz")
    click(wait_find(frame, "push button", "Create Links"))
    wait_for("the step of Create Links",
             lambda: undo_item(session.app).name not in ("Undo", "Undo Layout") and undo_item(session.app).name)
    # The layout ends as part of the step; give it time, then nothing else may be left to undo.
    wait_for("the layout to end", lambda: "*" in frame.name)
    name = undo_item(session.app).name
    if name != "Undo Create Links":
        raise Failure("Create Links is %r" % name)
    menu_command(session.app, "Edit", "Undo Create Links")
    wait_for("the network as saved", lambda: "*" not in frame.name)
    if undo_item(session.app).name != "Undo":
        raise Failure("after one undo %r is left: the layout was a step of its own" % undo_item(session.app).name)


if __name__ == "__main__":
    run_test(__file__, __doc__, scenario)
