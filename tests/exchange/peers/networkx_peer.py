#!/usr/bin/python3
"""networkx writes a network as GraphML, which we import; our GraphML and GEXF exports of it are read
back by networkx and compared with the graph file in every person, link, attribute, position and
colour; our GraphML imported again loses nothing. A network with a collapsed group exports its
persons and links only, each link weighted by the strength the user gave it, the members carrying
the group, and imported again it does not grow. Networks as networkx writes them arrive whole and
once: Zachary's karate club with ids only, a directed multigraph with reciprocal and parallel links
(whose measures then agree with networkx's view of it), two persons of one name, typed attributes
that come back with their types, strengths that are no strengths; attributes named like the
exports' own columns keep their own name, and a missing measure is written "na".

Usage: networkx_peer.py CIRCLEWRIGHT_TOOL"""

import collections
import os
import random

import networkx as nx

from exchange_peer import (attributes, build_network, check, check_adds_nothing, compare_networks, dump, ends_of,
                           expect_equal, grouped_network, import_into, link_ends, rgb, run_test, run_tool)


def build_peer_graph():
    graph = nx.DiGraph()
    graph.add_node("a", label="Ann Lee", x=40.0, y=60.0, size=20.0, r=17, g=34, b=51, club="Chess & <Go>", age=33)
    graph.add_node("b", label="Bo Ek", x=300.0, y=200.0, size=14.0, r=255, g=0, b=0, club="Go")
    graph.add_node("c", label="\u00c7y Ro", x=120.0, y=400.0, size=10.0, r=0, g=128, b=255)
    graph.add_edge("a", "b", weight=2.5, label="since 1990", met="school")
    graph.add_edge("b", "c", weight=1.0)
    graph.add_edge("c", "a", weight=0.25, met="work")
    return graph


def check_import(peer, network):
    persons = {node["Caption"]: node for node in network["Nodes"]}
    for key, data in peer.nodes(data=True):
        node = persons.get(data["label"])
        check(node is not None, f"person {data['label']!r} not imported")
        expect_equal(node["Position"], [round(data["x"]), round(data["y"])], f"{data['label']} position")
        expect_equal(node["Size"], round(data["size"]), f"{data['label']} size")
        expect_equal(rgb(node["Color"]), (data["r"], data["g"], data["b"]), f"{data['label']} colour")
        for name in ("club", "age"):
            if name in data:
                expect_equal(attributes(node).get(name), str(data[name]), f"{data['label']} {name}")
    expect_equal(len(network["Links"]), peer.number_of_edges(), "links imported")
    labels = nx.get_node_attributes(peer, "label")
    found = {link_ends(network, link): link for link in network["Links"]}
    for source, target, data in peer.edges(data=True):
        link = found.get((labels[source], labels[target]))
        check(link is not None, f"link {source}->{target} not imported")
        expect_equal(link["Strength"], data["weight"], f"link {source}->{target} weight")
        expect_equal(link["Caption"], data.get("label", ""), f"link {source}->{target} label")
        expect_equal(attributes(link).get("met"), data.get("met"), f"link {source}->{target} met")


def check_export(network, graph, what, position, colour, size):
    expect_equal(graph.number_of_nodes(), len(network["Nodes"]), f"{what}: persons")
    expect_equal(graph.number_of_edges(), len(network["Links"]), f"{what}: links")
    for node in network["Nodes"]:
        data = graph.nodes[node["ID"]]
        expect_equal(data["label"], node["Caption"], f"{what}: label of {node['ID']}")
        expect_equal(position(data), tuple(float(v) for v in node["Position"]), f"{what}: position of {node['Caption']}")
        expect_equal(colour(data), rgb(node["Color"]), f"{what}: colour of {node['Caption']}")
        expect_equal(size(data), float(node["Size"]), f"{what}: size of {node['Caption']}")
        for name, value in attributes(node).items():
            expect_equal(str(data.get(name)), value, f"{what}: {node['Caption']} attribute {name}")
    for link in network["Links"]:
        data = graph.edges[link["Source"], link["Target"]]
        expect_equal(data["weight"], link["Strength"], f"{what}: weight")
        expect_equal(data.get("link_type"), link["TypeName"], f"{what}: link type")
        for name, value in attributes(link).items():
            expect_equal(str(data.get(name)), value, f"{what}: link attribute {name}")


def grouped_scenario(tool, directory):
    network_file, expected = grouped_network(tool, directory)
    for suffix, read in (("graphml", nx.read_graphml), ("gexf", nx.read_gexf)):
        exported = os.path.join(directory, "grouped." + suffix)
        run_tool(tool, "export", network_file, exported)
        graph = read(exported)
        expect_equal(dict(graph.nodes(data="label")), expected["persons"], f"grouped {suffix}: persons")
        expect_equal({key: group for key, group in graph.nodes(data="group") if group}, expected["groups"],
                     f"grouped {suffix}: groups")
        expect_equal({frozenset((a, b)): w for a, b, w in graph.edges(data="weight")}, expected["links"],
                     f"grouped {suffix}: weights")
    again = os.path.join(directory, "grouped-again.eng")
    run_tool(tool, "import", os.path.join(directory, "grouped.graphml"), again)
    network = dump(tool, again)
    expect_equal((len(network["Nodes"]), len(network["Links"])), (13, 19), "grouped GraphML imported")


def karate_scenario(tool, directory):
    """networkx's default GraphML holds ids only: each becomes a person's name."""
    peer = nx.karate_club_graph()
    path = os.path.join(directory, "karate.graphml")
    nx.write_graphml(peer, path)
    report, network, target = import_into(tool, directory, "karate", path)
    expect_equal(report.splitlines()[0], "34 persons added, 0 merged with persons already there, 0 skipped; "
                 "78 links added.", "karate club imported")
    persons = by_caption_checked(network, "karate")
    expect_equal(sorted(persons), sorted(str(v) for v in peer), "karate persons")
    expect_equal(attributes(persons["33"]).get("club"), "Officer", "karate club of 33")
    weights = {frozenset(link_ends(network, link)): link["Strength"] for link in network["Links"]}
    expect_equal(weights, {frozenset((str(a), str(b))): float(w) for a, b, w in peer.edges(data="weight")},
                 "karate weights")
    check_adds_nothing(tool, path, target, "karate club")


def by_caption_checked(network, what):
    persons = {node["Caption"]: node for node in network["Nodes"]}
    expect_equal(len(persons), len(network["Nodes"]), f"{what}: distinct captions")
    return persons


def multigraph_scenario(tool, directory):
    """Every link of a directed multigraph arrives with its direction and weight, once; networkx
    reads them back, and the measures see one tie a pair, as strong as its strongest link."""
    rng = random.Random(38)
    peer = nx.MultiDiGraph()
    people = [f"n{i}" for i in range(80)]
    for person in people:
        peer.add_node(person, label=f"Person {person}")
    weights = [0.125, 0.25, 0.5, 0.75, 1.0]
    for _ in range(300):
        a, b = rng.sample(people, 2)
        peer.add_edge(a, b, weight=rng.choice(weights))
        if rng.random() < 0.3:
            peer.add_edge(b, a, weight=rng.choice(weights))
        if rng.random() < 0.1:
            peer.add_edge(a, b, weight=rng.choice(weights))
    path = os.path.join(directory, "multi.graphml")
    nx.write_graphml(peer, path)
    report, network, target = import_into(tool, directory, "multi", path)
    expected = collections.Counter((f"Person {a}", f"Person {b}", True, w) for a, b, w in peer.edges(data="weight"))
    expect_equal(collections.Counter(ends_of(network)), expected, "multigraph links")
    check("were there already" not in report, f"multigraph: links matched against its own: {report}")
    check_adds_nothing(tool, path, target, "multigraph")

    exported = os.path.join(directory, "multi-out.graphml")
    run_tool(tool, "export", target, exported)
    back = nx.read_graphml(exported, force_multigraph=True)
    check(back.is_directed(), "multigraph exported undirected")
    labels = dict(back.nodes(data="label"))
    expect_equal(collections.Counter((labels[a], labels[b], True, w) for a, b, w in back.edges(data="weight")),
                 expected, "multigraph read back by networkx")

    measured = os.path.join(directory, "multi-measures.eng")
    run_tool(tool, "analyze", target, "--measures", measured)
    ties = nx.Graph()
    ties.add_nodes_from(f"Person {p}" for p in people)
    for a, b, w in peer.edges(data="weight"):
        ends = (f"Person {a}", f"Person {b}")
        ties.add_edge(*ends, weight=max(w, ties.edges[ends]["weight"] if ties.has_edge(*ends) else 0))
    for node in dump(tool, measured)["Nodes"]:
        found = attributes(node)
        expect_equal((int(found["net_degree"]), float(found["net_strength"])),
                     (ties.degree(node["Caption"]), ties.degree(node["Caption"], weight="weight")),
                     f"multigraph measures of {node['Caption']}")


def namesakes_scenario(tool, directory):
    """Two persons of one name in one file stay two, each with her own link and city."""
    peer = nx.Graph()
    peer.add_node("a1", label="Ann Lee", city="Oslo")
    peer.add_node("a2", label="Ann Lee", city="Rome")
    peer.add_node("b", label="Bo")
    peer.add_node("c", label="Cy")
    peer.add_edges_from([("a1", "b"), ("a2", "c")])
    path = os.path.join(directory, "namesakes.graphml")
    nx.write_graphml(peer, path)
    _, network, target = import_into(tool, directory, "namesakes", path)
    captions = {node["ID"]: node["Caption"] for node in network["Nodes"]}
    cities = {node["ID"]: attributes(node).get("city") for node in network["Nodes"]}
    linked = sorted((cities[link["Source"]], captions[link["Target"]]) for link in network["Links"])
    expect_equal(linked, [("Oslo", "Bo"), ("Rome", "Cy")], "namesakes' links")
    check_adds_nothing(tool, path, target, "namesakes")


def typed_scenario(tool, directory):
    """Typed attributes of networkx arrive as the program shows them and leave with their types;
    attributes named like the exports' own columns keep their own name."""
    peer = nx.Graph()
    peer.add_node("a", label="Ann", age=34, score=2.0, member=True, zip="007")
    peer.add_node("b", label="Bo", age=51, score=0.25, member=False, zip="12")
    peer.add_edge("a", "b", weight=0.5, since=1990)
    path = os.path.join(directory, "typed.graphml")
    nx.write_graphml(peer, path)
    _, network, target = import_into(tool, directory, "typed", path)
    persons = by_caption_checked(network, "typed")
    expect_equal({k: attributes(persons["Ann"]).get(k) for k in ("age", "score", "member", "zip")},
                 {"age": "34", "score": "2", "member": "true", "zip": "007"}, "typed values imported")
    for suffix, read in (("graphml", nx.read_graphml), ("gexf", nx.read_gexf)):
        exported = os.path.join(directory, "typed-out." + suffix)
        run_tool(tool, "export", target, exported)
        back = {data["label"]: data for _, data in read(exported).nodes(data=True)}
        for key, data in peer.nodes(data=True):
            for name in ("age", "score", "member", "zip"):
                value = back[data["label"]][name]
                expect_equal((type(value), value), (type(data[name]), data[name]), f"{suffix}: {key} {name}")
        expect_equal([d["since"] for _, _, d in read(exported).edges(data=True)], [1990], f"{suffix}: since")

    owned = build_network(tool, directory, "owned", {
        "Nodes": [{"ID": "0000000A", "Caption": "Ann", "Position": [10, 10],
                   "Attributes": ["label=Teacher", "x=left", "id=7"]},
                  {"ID": "0000000B", "Caption": "Bo", "Position": [90, 10], "Attributes": ["label=Nurse"]}],
        "Links": [{"Source": "0000000A", "Target": "0000000B", "Attributes": ["weight=heavy", "strength=0.5"]}]})
    exported = os.path.join(directory, "owned.graphml")
    run_tool(tool, "export", owned, exported)
    back = nx.read_graphml(exported)
    expect_equal({k: (d["label"], d["label_2"], d["x"], d.get("x_2")) for k, d in back.nodes(data=True)},
                 {"0000000A": ("Ann", "Teacher", 10.0, "left"), "0000000B": ("Bo", "Nurse", 10.0 * 9, "na")},
                 "own columns beside attributes of their names")
    expect_equal([(d["weight"], d["weight_2"]) for _, _, d in back.edges(data=True)], [(0.5, "heavy")],
                 "weight beside an attribute \"weight\"")


def strengths_scenario(tool, directory):
    """Strengths that are no strengths count as 0, and the report says so."""
    peer = nx.DiGraph()
    for i, weight in enumerate([float("nan"), float("inf"), -0.5, 0.5]):
        peer.add_edge("hub", f"p{i}", weight=weight)
    path = os.path.join(directory, "strengths.graphml")
    nx.write_graphml(peer, path)
    report, network, target = import_into(tool, directory, "strengths", path)
    check("3 strengths are no number of 0 or more" in report, f"bad strengths not reported: {report}")
    exported = os.path.join(directory, "strengths-out.graphml")
    run_tool(tool, "export", target, exported)
    back = nx.read_graphml(exported)
    labels = dict(back.nodes(data="label"))
    expect_equal({labels[b]: w for _, b, w in back.edges(data="weight")}, {"p0": 0, "p1": 0, "p2": 0, "p3": 0.5},
                 "strengths exported")


def lonely_scenario(tool, directory):
    """One person without links has no constraint: the exports still carry it, as "na"."""
    lonely = build_network(tool, directory, "lonely", {"Nodes": [{"ID": "0000000C", "Caption": "Cy"}]})
    measured = os.path.join(directory, "lonely-measures.eng")
    run_tool(tool, "analyze", lonely, "--measures", measured)
    for suffix, read in (("graphml", nx.read_graphml), ("gexf", nx.read_gexf)):
        exported = os.path.join(directory, "lonely." + suffix)
        run_tool(tool, "export", measured, exported)
        data = read(exported).nodes["0000000C"]
        expect_equal((data.get("net_constraint"), data.get("net_degree")), ("na", 0), f"lonely {suffix}")


def scenario(tool, directory):
    peer = build_peer_graph()
    peer_file = os.path.join(directory, "peer.graphml")
    nx.write_graphml(peer, peer_file)
    network_file = os.path.join(directory, "net.eng")
    run_tool(tool, "import", peer_file, network_file)
    network = dump(tool, network_file)
    check_import(peer, network)

    graphml = os.path.join(directory, "out.graphml")
    gexf = os.path.join(directory, "out.gexf")
    run_tool(tool, "export", network_file, graphml)
    run_tool(tool, "export", network_file, gexf)
    check_export(network, nx.read_graphml(graphml), "GraphML", lambda d: (d["x"], d["y"]),
                 lambda d: (d["r"], d["g"], d["b"]), lambda d: d["size"])
    check_export(network, nx.read_gexf(gexf), "GEXF",
                 lambda d: (d["viz"]["position"]["x"], d["viz"]["position"]["y"]),
                 lambda d: (d["viz"]["color"]["r"], d["viz"]["color"]["g"], d["viz"]["color"]["b"]),
                 lambda d: d["viz"]["size"])

    again = os.path.join(directory, "again.eng")
    run_tool(tool, "import", graphml, again)
    compare_networks(network, dump(tool, again), "GraphML round trip")
    grouped_scenario(tool, directory)
    karate_scenario(tool, directory)
    multigraph_scenario(tool, directory)
    namesakes_scenario(tool, directory)
    typed_scenario(tool, directory)
    strengths_scenario(tool, directory)
    lonely_scenario(tool, directory)


run_test(scenario)
