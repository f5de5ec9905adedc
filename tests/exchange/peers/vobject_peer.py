#!/usr/bin/python3
"""vobject writes vCards (3.0, with a picture) that we import and compare field by field; our vCard
4.0 export of them is read by vobject and compared with the graph file.

Usage: vobject_peer.py CIRCLEWRIGHT_TOOL"""

import os
import struct
import zlib

import vobject

from exchange_peer import attributes, check, dump, expect_equal, run_test, run_tool

MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"]


def png(width, height, rgb):
    """A plain PNG of one colour."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


PEOPLE = [
    {"given": "Ann", "family": "Lee Smith", "email": "ann@example.org", "sex": "F", "bday": "1985-04-12",
     "phones": {"home": "030 1234", "work": "040 5678", "cell": "0170 99"}, "org": "Acme, Inc.",
     "categories": ["Friends", "Chess"], "photo": png(5, 3, (200, 10, 10))},
    {"given": "J\u00fcrgen", "family": "M\u00fcller", "email": "jm@example.org", "sex": "M", "bday": "--0704",
     "phones": {"cell": "+49 1"}, "org": "", "categories": [], "photo": None},
]


def card_of(person):
    card = vobject.vCard()
    card.add("n").value = vobject.vcard.Name(family=person["family"], given=person["given"])
    card.add("fn").value = f"{person['given']} {person['family']}"
    email = card.add("email")
    email.value = person["email"]
    email.type_param = "INTERNET"
    card.add("x-gender").value = person["sex"]
    card.add("bday").value = person["bday"]
    for kind, number in person["phones"].items():
        tel = card.add("tel")
        tel.value = number
        tel.type_param = kind.upper()
    if person["org"]:
        card.add("org").value = [person["org"]]
    if person["categories"]:
        card.add("categories").value = person["categories"]
    if person["photo"]:
        photo = card.add("photo")
        photo.value = person["photo"]
        photo.encoding_param = "b"
        photo.type_param = "PNG"
    return card.serialize()


def expected_month(bday):
    return MONTHS[int(bday[5:7] if not bday.startswith("--") else bday[2:4]) - 1]


def expected_day(bday):
    return str(int(bday[8:10] if not bday.startswith("--") else bday[4:6]))


def scenario(tool, directory):
    cards = os.path.join(directory, "peer.vcf")
    with open(cards, "w", encoding="utf-8", newline="") as out:
        out.write("".join(card_of(person) for person in PEOPLE))
    network_file = os.path.join(directory, "net.eng")
    run_tool(tool, "import", cards, network_file)
    network = dump(tool, network_file)
    persons = {node["Caption"]: node for node in network["Nodes"]}
    expect_equal(len(persons), len(PEOPLE), "persons imported")
    for person in PEOPLE:
        caption = f"{person['given']} {person['family']}"
        check(caption in persons, f"{caption!r} not imported")
        node = persons[caption]
        values = attributes(node)
        expect_equal(values.get("name_first"), person["given"], f"{caption} first name")
        expect_equal(values.get("name_last"), person["family"], f"{caption} last name")
        expect_equal(values.get("email"), person["email"], f"{caption} e-mail")
        expect_equal(values.get("sex"), {"F": "female", "M": "male"}[person["sex"]], f"{caption} sex")
        expect_equal(values.get("birthday_month"), expected_month(person["bday"]), f"{caption} month")
        expect_equal(values.get("birthday_day"), expected_day(person["bday"]), f"{caption} day")
        expect_equal(values.get("birthday_year"), None if person["bday"].startswith("--") else person["bday"][:4],
                     f"{caption} year")
        for kind, number in person["phones"].items():
            expect_equal(values.get(f"{kind}phone"), number, f"{caption} {kind} phone")
        expect_equal(values.get("work_type"), person["org"] or None, f"{caption} work")
        expect_equal(values.get("categories"), ",".join(person["categories"]) or None, f"{caption} categories")
        if person["photo"]:
            check(node["ImageID"] != "00000000", f"{caption}: picture not imported")
            expect_equal((node["Image"]["Width"], node["Image"]["Height"]), (5, 3), f"{caption} picture size")
        else:
            expect_equal(node["ImageID"], "00000000", f"{caption} picture")

    exported = os.path.join(directory, "out.vcf")
    run_tool(tool, "export", network_file, exported)
    with open(exported, encoding="utf-8") as cards_in:
        read = list(vobject.readComponents(cards_in.read()))
    expect_equal(len(read), len(network["Nodes"]), "cards exported")
    for card in read:
        expect_equal(card.version.value, "4.0", "version")
        node = persons[card.fn.value]
        values = attributes(node)
        expect_equal(card.n.value.given, values.get("name_first"), f"{card.fn.value} given name")
        expect_equal(card.n.value.family, values.get("name_last"), f"{card.fn.value} family name")
        expect_equal(card.email.value, values.get("email"), f"{card.fn.value} e-mail")
        expect_equal(card.gender.value, {"female": "F", "male": "M"}[values["sex"]], f"{card.fn.value} gender")
        month = MONTHS.index(values["birthday_month"]) + 1
        year = values.get("birthday_year")
        day = int(values["birthday_day"])
        expect_equal(card.bday.value, f"{year or '--'}{month:02d}{day:02d}", f"{card.fn.value} birthday")
        phones = {tel.params["TYPE"][0]: tel.value for tel in card.contents.get("tel", [])}
        expect_equal(phones, {kind: values[f"{kind}phone"] for kind in ("home", "work", "cell")
                              if f"{kind}phone" in values}, f"{card.fn.value} phones")
        if "work_type" in values:
            expect_equal(card.org.value, [values["work_type"]], f"{card.fn.value} organisation")
        if "categories" in values:
            expect_equal(card.categories.value, values["categories"].split(","), f"{card.fn.value} categories")
        if node["ImageID"] != "00000000":
            # vobject parses 4.0 cards by the 3.0 rules and cuts a data URI at its comma.
            check(card.photo.value.startswith("data:image/png;base64"), f"{card.fn.value}: picture missing")

    # The picture's bytes, which vobject cannot show, come back through our own import.
    again = os.path.join(directory, "again.eng")
    run_tool(tool, "import", exported, again)
    pictures = {node["Caption"]: (node["Image"]["Width"], node["Image"]["Height"])
                for node in dump(tool, again)["Nodes"] if node["ImageID"] != "00000000"}
    expect_equal(pictures, {"Ann Lee Smith": (5, 3)}, "pictures after export and import")


run_test(scenario)
