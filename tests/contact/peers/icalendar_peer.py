#!/usr/bin/python3
"""The calendar of birthdays and reminders, written by circlewright-tool reminders --ics, as calendar
programs read it: Debian's python3-icalendar parses it and dateutil expands its yearly rules, which
must put every birthday on its day in 2027 and 2028 (29 February on the 28th in 2027), also without
a year and for names beyond ASCII; one to-do per overdue contact; lines of at most 75 octets ending
in CRLF; the same UIDs from one export to the next. Where khal is installed the file is imported
twice into a scratch calendar, which must then hold each birthday once, on its days.

Usage: icalendar_peer.py CIRCLEWRIGHT_TOOL"""

import datetime
import json
import os
import shutil
import subprocess
import sys

from dateutil.rrule import rrulestr
from icalendar import Calendar

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "exchange", "peers"))
from exchange_peer import check, expect_equal, run_test, run_tool  # noqa: E402

MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"]
TODAY = "2027-03-01"

# Caption, (day, month, year or None), extra attributes, the birthday's day in 2027 and in 2028.
PERSONS = [
    ("Ann Lee", (12, 4, 1985), [], "2027-04-12", "2028-04-12"),
    ("Zo\u00eb \u00c5ngstr\u00f6m, Jr.; \"Z\"", (29, 2, 1988), [], "2027-02-28", "2028-02-29"),
    ("Bo", (29, 2, None), [], "2027-02-28", "2028-02-29"),
    ("J\u00fcrgen M\u00fcller-L\u00fcdenscheidt von und zu Hohenlohe-Waldenburg-Schillingsf\u00fcrst",
     (31, 12, None), [], "2027-12-31", "2028-12-31"),
    ("\u674e\u5c0f\u9f99", (1, 1, 2000), ["keep_in_touch=every year"], "2027-01-01", "2028-01-01"),
    ("Di Falk", (None, 5, 1990), [], None, None),
    ("Eve Holm", None, ["last_contact=2027-01-01", "keep_in_touch=every month"], None, None),
]


def network_file(tool, directory):
    nodes = []
    for i, (caption, birthday, extra, _, _) in enumerate(PERSONS):
        fields = list(extra)
        if birthday:
            day, month, year = birthday
            fields.append(f"birthday_month={MONTHS[month - 1]}")
            if day:
                fields.append(f"birthday_day={day}")
            if year:
                fields.append(f"birthday_year={year}")
        nodes.append({"ID": f"{0xCA1E0000 + i:08X}", "Caption": caption, "Attributes": fields})
    source = os.path.join(directory, "net.json")
    with open(source, "w", encoding="utf-8") as out:
        json.dump({"Nodes": nodes}, out, ensure_ascii=False)
    target = os.path.join(directory, "net.eng")
    run_tool(tool, "build", source, target)
    return target


def export(tool, network, path):
    run_tool(tool, "reminders", network, "--today", TODAY, "--ics", path)
    with open(path, "rb") as ics:
        return ics.read()


def check_lines(raw):
    check(raw.endswith(b"\r\n"), "the file ends in CRLF")
    for number, line in enumerate(raw.split(b"\r\n")[:-1], 1):
        check(b"\n" not in line and b"\r" not in line, f"line {number} ends otherwise than in CRLF")
        check(len(line) <= 75, f"line {number} has {len(line)} octets")
        line.decode("utf-8")  # no fold inside a character


def birthdays_in(calendar, year):
    """{summary: [dates in the year]} by expanding each event's rule."""
    days = {}
    for event in calendar.walk("VEVENT"):
        start = event.decoded("DTSTART")
        check(type(start) is datetime.date, f"{event['SUMMARY']}: DTSTART is a date, not {type(start).__name__}")
        expect_equal(event.decoded("DTEND") - start, datetime.timedelta(days=1), f"{event['SUMMARY']}: all day")
        rule = rrulestr(event["RRULE"].to_ical().decode(), dtstart=datetime.datetime.combine(start, datetime.time()))
        found = rule.between(datetime.datetime(year, 1, 1), datetime.datetime(year, 12, 31, 23, 59), inc=True)
        days[str(event["SUMMARY"])] = [moment.date().isoformat() for moment in found]
    return days


def check_khal(raw, directory):
    khal = shutil.which("khal")
    if not khal:
        print("khal is not installed: its import is left out")
        return
    home = os.path.join(directory, "khal")
    os.makedirs(os.path.join(home, "calendar"))
    config = os.path.join(home, "config")
    with open(config, "w", encoding="utf-8") as out:
        out.write(f"[calendars]\n[[scratch]]\npath = {home}/calendar\ntype = calendar\n"
                  "[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                  "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
                  f"[sqlite]\npath = {home}/khal.db\n")
    ics = os.path.join(directory, "for-khal.ics")
    with open(ics, "wb") as out:
        out.write(raw)
    env = dict(os.environ, HOME=home, LC_ALL="C.UTF-8", LANG="C.UTF-8")

    def khal_run(*arguments):
        result = subprocess.run([khal, "-c", config, *arguments], capture_output=True, text=True, env=env, timeout=120)
        check(result.returncode == 0, f"khal {' '.join(arguments)} failed: {result.stderr.strip()}")
        return result.stdout

    events = sum(1 for person in PERSONS if person[3])
    for _ in range(2):
        khal_run("import", "--batch", "-a", "scratch", ics)
        expect_equal(len(os.listdir(os.path.join(home, "calendar"))), events, "khal's events after an import")
    for caption, _, _, day2027, day2028 in PERSONS:
        for day in (day2027, day2028):
            if day:
                listed = khal_run("list", "-a", "scratch", "--format", "{start-date} {title}", day, "1d")
                check(f"{day} Birthday: {caption}" in listed, f"khal lists no birthday of {caption} on {day}:\n{listed}")


def scenario(tool, directory):
    network = network_file(tool, directory)
    raw = export(tool, network, os.path.join(directory, "first.ics"))
    check_lines(raw)
    calendar = Calendar.from_ical(raw)
    expect_equal(str(calendar["VERSION"]), "2.0", "version")

    expected = {f"Birthday: {caption}": (day2027, day2028) for caption, _, _, day2027, day2028 in PERSONS if day2027}
    for year, index in ((2027, 0), (2028, 1)):
        expect_equal(birthdays_in(calendar, year), {summary: [days[index]] for summary, days in expected.items()},
                     f"birthdays in {year}")

    todos = {str(todo["SUMMARY"]): todo.decoded("DUE") for todo in calendar.walk("VTODO")}
    expect_equal(todos, {"Get in touch with Eve Holm": datetime.date(2027, 2, 1),
                         "Get in touch with \u674e\u5c0f\u9f99": datetime.date(2027, 3, 1)}, "to-dos")

    uids = [str(component["UID"]) for component in calendar.walk() if component.name in ("VEVENT", "VTODO")]
    expect_equal(len(set(uids)), len(uids), "UIDs are unique")
    again = Calendar.from_ical(export(tool, network, os.path.join(directory, "second.ics")))
    expect_equal(sorted(str(c["UID"]) for c in again.walk() if c.name in ("VEVENT", "VTODO")), sorted(uids),
                 "UIDs of a second export")
    check_khal(raw, directory)


run_test(scenario)
