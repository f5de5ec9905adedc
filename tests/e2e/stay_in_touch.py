#!/usr/bin/python3
"""Staying in touch as a screen reader and a user meet it, on a netbook's screen: a network of 25
persons opens and the status bar says who is overdue and whose birthday comes this week;
Person > Stay in Touch lists the persons overdue, the one never in touch first; typing into Filter
keeps Ann; a click on her and "Contacted Today" take her off the list; File > Save keeps today's
date as her last contact, which circlewright-tool reminders then reads.

Usage: stay_in_touch.py CIRCLEWRIGHT CIRCLEWRIGHT_TOOL [WIDTHxHEIGHT]"""

import datetime
import json

from program_session import (Failure, click, has_state, menu_command, run, run_test, saved_persons,
                             wait_find, wait_for)

MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"]


def network(session):
    """25 persons: Ann two months after her last contact though monthly, Bo never in touch though every
    2 weeks, Cy's birthday in three days, the others with nothing due."""
    today = datetime.date.today()
    birthday = today + datetime.timedelta(days=3)
    special = {
        "Ann Lee": ["last_contact=%s" % (today - datetime.timedelta(days=60)).isoformat(),
                    "keep_in_touch=every month"],
        "Bo Ek": ["keep_in_touch=every 2 weeks"],
        "Cy Moss": ["birthday_day=%d" % birthday.day, "birthday_month=%s" % MONTHS[birthday.month - 1]],
    }
    names = list(special) + ["Person %02d" % i for i in range(22)]
    nodes = [{"Caption": name, "Position": [60 + 80 * (i % 5), 60 + 70 * (i // 5)],
              "Attributes": special.get(name, ["keep_in_touch=every year", "last_contact=%s" % today.isoformat()])}
             for i, name in enumerate(names)]
    source = session.network + ".json"
    with open(source, "w", encoding="utf-8") as out:
        json.dump({"Nodes": nodes}, out)
    run([session.tool, "build", source, session.network])
    return today


def rows(tree):
    """The names in the first column of the rows shown, top to bottom."""
    children = [tree.getChildAtIndex(i) for i in range(tree.childCount)]
    columns = sum(1 for child in children if child.getRoleName() == "table column header")
    cells = [child for child in children if child.getRoleName() == "table cell"]
    return [cell.name for cell in cells[::columns] if has_state(cell, "showing")]


def scenario(session):
    today = network(session)
    process = session.start()
    app = session.app
    frame = session.focus(process, "network.eng")
    word = "Stay in touch: 2 persons overdue for contact, 1 birthday in the next 7 days"
    wait_find(frame, "status bar", word)

    menu_command(app, "Person", "Stay in Touch")
    # A window of its own beside the main window, which Qt shows to screen readers as a filler.
    window = wait_find(app, "filler", "Stay in Touch")
    table = wait_find(window, "tree", "Overdue")
    wait_for("Bo and Ann in the overdue list", lambda: rows(table) == ["Bo Ek", "Ann Lee"])
    session.type_into(wait_find(window, "text", "Filter"), "ann")
    wait_for("the filter to keep Ann", lambda: rows(table) == ["Ann Lee"])
    click(wait_find(table, "table cell", "Ann Lee"))
    click(wait_find(window, "push button", "Contacted Today"))
    wait_for("Ann to leave the overdue list", lambda: rows(table) == [])
    click(wait_find(window, "push button", "Close"))

    session.save_and_exit(process)

    ann = next(node for node in saved_persons(session.tool, session.network) if node["Caption"] == "Ann Lee")
    if "last_contact=%s" % today.isoformat() not in ann["Attributes"]:
        raise Failure("Ann's saved attributes are %s" % ann["Attributes"])
    lists = json.loads(run([session.tool, "reminders", session.network, "--json"]))
    if [entry["name"] for entry in lists["overdue"]] != ["Bo Ek"]:
        raise Failure("the tool lists as overdue %s" % lists["overdue"])


if __name__ == "__main__":
    run_test(__file__, __doc__, scenario)
