"""What the peer tests share: running circlewright-tool and reading a graph file as its JSON dump."""

import json
import os
import subprocess
import sys
import tempfile


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def expect_equal(actual, expected, what):
    if actual != expected:
        raise Failure(f"{what}: expected {expected!r}, got {actual!r}")


def run_tool(tool, *arguments):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([tool, *arguments], capture_output=True, text=True, env=env, timeout=120)
    if result.returncode != 0:
        raise Failure(f"circlewright-tool {' '.join(arguments)} failed: {result.stderr.strip()}")
    return result.stdout


def dump(tool, graph_file):
    return json.loads(run_tool(tool, "dump", graph_file))


def import_into(tool, directory, name, *sources):
    """Imports the sources into the graph file NAME.eng (made when it is not there); the report,
    the network as JSON and the graph file."""
    target = os.path.join(directory, name + ".eng")
    report = run_tool(tool, "import", *sources, target)
    return report, dump(tool, target), target


def check_adds_nothing(tool, source, target, what):
    """Importing source into target again adds neither persons nor links."""
    report = run_tool(tool, "import", source, target)
    check(report.startswith("0 persons added") and "; 0 links added." in report,
          f"{what} imported again adds something: {report.strip()}")


def build_network(tool, directory, name, network):
    """A graph file built from the JSON form of a network."""
    source = os.path.join(directory, name + ".json")
    with open(source, "w", encoding="utf-8") as out:
        json.dump(network, out)
    path = os.path.join(directory, name + ".eng")
    run_tool(tool, "build", source, path)
    return path


def ends_of(network):
    """By link, its ends' captions, direction and strength, as a list in the file's order."""
    captions = {node["ID"]: node["Caption"] for node in network["Nodes"]}
    return [(captions[link["Source"]], captions[link["Target"]], link["Directed"], link["Strength"])
            for link in network["Links"]]


def attributes(obj):
    """The free attributes with a value, as a dict."""
    values = {}
    for entry in obj["Attributes"]:
        name, _, value = entry.partition("=")
        if value not in ("na", "n/a", ""):
            values.setdefault(name, value)
    return values


def rgb(colour):
    """The model's 0x00BBGGRR as (r, g, b)."""
    return (colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF)


def by_caption(network):
    persons = {}
    for node in network["Nodes"]:
        check(node["Caption"] not in persons, f"two persons captioned {node['Caption']!r}")
        persons[node["Caption"]] = node
    return persons


def link_ends(network, link):
    ids = {node["ID"]: node["Caption"] for node in network["Nodes"]}
    return ids[link["Source"]], ids[link["Target"]]


def compare_networks(original, copy, what):
    """Every person, link, attribute, position, colour and size of the original is in the copy."""
    persons = by_caption(copy)
    expect_equal(len(copy["Nodes"]), len(original["Nodes"]), f"{what}: number of persons")
    for node in original["Nodes"]:
        check(node["Caption"] in persons, f"{what}: person {node['Caption']!r} missing")
        other = persons[node["Caption"]]
        for field in ("Position", "Color", "Size"):
            expect_equal(other[field], node[field], f"{what}: {node['Caption']} {field}")
        expect_equal(attributes(other), attributes(node), f"{what}: {node['Caption']} attributes")
    expect_equal(len(copy["Links"]), len(original["Links"]), f"{what}: number of links")
    links = {link_ends(copy, link) + (link["TypeName"],): link for link in copy["Links"]}
    for link in original["Links"]:
        key = link_ends(original, link) + (link["TypeName"],)
        check(key in links, f"{what}: link {key} missing")
        other = links[key]
        for field in ("Caption", "Strength", "Color", "Width", "Directed"):
            expect_equal(other[field], link[field], f"{what}: link {key} {field}")
        expect_equal(attributes(other), attributes(link), f"{what}: link {key} attributes")


def grouped_network(tool, directory):
    """A network as the program leaves it: 13 persons on a ring with six chords, 19 links with the
    strength in the "strength" attribute as the Connections page writes it (the field left at 1;
    the last link says "na" and has the field 0.25), P1 and P2 collapsed into the group "Family",
    which holds twins of their links to P0, P6 and P3. Returns the graph file and what an export
    must say: {"persons": {ID: caption}, "links": {frozenset of end IDs: weight}, "groups": {ID: group}}."""
    ids = [f"{0xA0 + i:08X}" for i in range(13)] + ["6A000000"]
    nodes = [{"ID": ids[i], "Caption": f"P{i} X", "Position": [100 + 40 * i, 100]} for i in range(13)]
    nodes += [{"ID": ids[13], "Caption": "Family", "IsGroup": True, "Position": [160, 130]}]
    for member in (1, 2):
        nodes[member].update({"GroupIDs": [ids[13]], "Visible": False, "Enabled": False})
    ends = [(i, (i + 1) % 13) for i in range(13)] + [(i, i + 5) for i in (1, 3, 4, 5, 6, 7)]
    ends += [(13, 0), (13, 6), (13, 3)]
    texts = ["0.1", "0,2", " 0.3 ", "1"] * 6
    links = [{"Source": ids[a], "Target": ids[b], "Directed": False, "Attributes": [f"strength={texts[n]}"]}
             for n, (a, b) in enumerate(ends)]
    links[18].update({"Attributes": ["strength=na"], "Strength": 0.25})
    for twin, real in zip(links[19:], (links[0], links[13], links[2])):
        twin.update(Attributes=real["Attributes"])
    network_file = build_network(tool, directory, "grouped", {"Nodes": nodes, "Links": links})
    weights = [float(text.replace(",", ".")) for text in texts[:18]] + [0.25]
    return network_file, {"persons": {node["ID"]: node["Caption"] for node in nodes[:13]},
                          "links": {frozenset((ids[a], ids[b])): w for (a, b), w in zip(ends, weights)},
                          "groups": {ids[1]: "Family", ids[2]: "Family"}}


def run_test(scenario):
    """Runs scenario(tool, directory) and reports as a test runner expects."""
    if len(sys.argv) != 2:
        print(f"usage: {sys.argv[0]} CIRCLEWRIGHT_TOOL", file=sys.stderr)
        sys.exit(2)
    with tempfile.TemporaryDirectory() as directory:
        try:
            scenario(sys.argv[1], directory)
        except Failure as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            sys.exit(1)
    print("passed")
