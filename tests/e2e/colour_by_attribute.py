#!/usr/bin/python3
"""The program as a screen reader and a user drive it: the tool button "Color by attribute", the
attribute "Last name" (the caption of "name_last") typed into the chooser's open "Attribute" list,
OK, File > Save, File > Exit; the saved persons must then have the palette's first three colours in
the order of their last names.

Usage: colour_by_attribute.py CIRCLEWRIGHT CIRCLEWRIGHT_TOOL"""

from program_session import (Failure, click, find, run, run_test, saved_persons, wait_find, wait_for)

# Okabe and Ito's orange, sky blue and bluish green as the files keep them (0x00BBGGRR).
PALETTE = [0x00009FE6, 0x00E9B456, 0x00739E00]


def scenario(session):
    process = session.start()
    app = session.app
    frame = session.focus(process, "network.eng")
    click(wait_find(frame, "push button", "Color by attribute"))
    dialog = wait_find(app, "dialog", "Color by attribute")
    # A list box is named by the entry it shows: the dialog's only one is the attribute's.
    click(wait_find(dialog, "combo box", lambda name: True))
    # The list opens on the click and goes to the entry that starts with what is typed ("Last
    # contact" comes before "Last name").
    wait_find(app, "list item", "Last name")
    run(["xdotool", "type", "--delay", "30", "Last n"])
    run(["xdotool", "key", "Return"])
    preview = wait_find(dialog, "list", "Preview")
    wait_for("the preview of the three last names",
             lambda: [preview.getChildAtIndex(i).name for i in range(preview.childCount)] == ["Diaz", "Lee", "Stone"])
    click(wait_find(dialog, "push button", "OK"))
    wait_for("the chooser to close", lambda: find(app, "dialog", "Color by attribute") is None)

    session.save_and_exit(process)

    colours = {node["Caption"]: node["Color"] for node in saved_persons(session.tool, session.network)}
    wanted = {"Carla Diaz": PALETTE[0], "Ann Lee": PALETTE[1], "Bob Stone": PALETTE[2]}
    if colours != wanted:
        raise Failure("the saved colours are %s, not %s" % (colours, wanted))


if __name__ == "__main__":
    run_test(__file__, __doc__, scenario)
