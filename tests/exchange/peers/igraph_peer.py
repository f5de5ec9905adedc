#!/usr/bin/python3
"""igraph writes a network as GraphML, which we import; our GraphML export of it is read back by
igraph and compared with the graph file in every person, link, attribute, position and colour. A
network with a collapsed group exports its persons and links only, each link weighted by the
strength the user gave it, the members carrying the group. Networks as igraph writes them arrive
whole and once: persons named by igraph's "name", or by their ids without it, and a directed
multigraph with reciprocal and parallel links, which igraph reads back link for link; numbers and
truth values come back to igraph as such, and an attribute "id" stays apart from the ids igraph
and the CSV tables give.

Usage: igraph_peer.py CIRCLEWRIGHT_TOOL"""

import collections
import csv
import os
import random
import warnings

import igraph

from exchange_peer import (attributes, check, check_adds_nothing, dump, ends_of, expect_equal,
                           grouped_network, import_into, link_ends, rgb, run_test, run_tool)


def build_peer_graph():
    graph = igraph.Graph(directed=False)
    graph.add_vertices(4)
    graph.vs["label"] = ["Ann Lee", "Bo Ek", "Cy Ro", "Di"]
    graph.vs["x"] = [50.0, 250.25, 400.0, 90.0]
    graph.vs["y"] = [30.0, 80.0, 300.0, 500.0]
    graph.vs["r"] = [10, 20, 30, 255]
    graph.vs["g"] = [40, 50, 60, 255]
    graph.vs["b"] = [70, 80, 90, 0]
    graph.vs["size"] = [12.0, 16.0, 20.0, 24.0]
    graph.vs["town"] = ["Oslo", "Bergen", "", "Troms\u00f8"]
    graph.add_edges([(0, 1), (1, 2), (2, 3), (3, 0)])
    graph.es["weight"] = [1.0, 2.0, 3.5, 0.5]
    graph.es["kind"] = ["kin", "work", "kin", "club"]
    return graph


def read_graphml(path):
    with warnings.catch_warnings():
        # igraph skips yEd's graphics keys, which have no attribute type by their nature.
        warnings.simplefilter("ignore", RuntimeWarning)
        return igraph.Graph.Read_GraphML(path)


def grouped_scenario(tool, directory):
    network_file, expected = grouped_network(tool, directory)
    graphml = os.path.join(directory, "grouped.graphml")
    run_tool(tool, "export", network_file, graphml)
    back = read_graphml(graphml)
    expect_equal(dict(zip(back.vs["id"], back.vs["label"])), expected["persons"], "grouped: persons")
    expect_equal({vertex["id"]: vertex["group"] for vertex in back.vs if vertex["group"]}, expected["groups"],
                 "grouped: groups")
    expect_equal({frozenset((back.vs[e.source]["id"], back.vs[e.target]["id"])): e["weight"] for e in back.es},
                 expected["links"], "grouped: weights")


def names_scenario(tool, directory):
    """igraph names vertices by "name"; without it only its ids are there to name them."""
    named = igraph.Graph.Famous("Zachary")
    named.vs["name"] = [f"Member {i}" for i in range(named.vcount())]
    path = os.path.join(directory, "zachary.graphml")
    named.write_graphml(path)
    _, network, target = import_into(tool, directory, "zachary", path)
    expect_equal(sorted(node["Caption"] for node in network["Nodes"]), sorted(named.vs["name"]), "named persons")
    expect_equal(len(network["Links"]), named.ecount(), "zachary links")
    check_adds_nothing(tool, path, target, "zachary")
    bare = os.path.join(directory, "bare.graphml")
    igraph.Graph.Ring(3).write_graphml(bare)
    _, network, _ = import_into(tool, directory, "bare", bare)
    expect_equal(sorted(node["Caption"] for node in network["Nodes"]), ["n0", "n1", "n2"], "persons named by id")


def multigraph_scenario(tool, directory):
    """Every link of a directed multigraph arrives with its direction and weight, and igraph reads
    every one back."""
    rng = random.Random(38)
    peer = igraph.Graph(directed=True)
    peer.add_vertices(50)
    peer.vs["label"] = [f"P{i}" for i in range(50)]
    edges = []
    for _ in range(200):
        a, b = rng.sample(range(50), 2)
        edges.append((a, b))
        if rng.random() < 0.3:
            edges.append((b, a))
        if rng.random() < 0.1:
            edges.append((a, b))
    peer.add_edges(edges)
    peer.es["weight"] = [rng.choice([0.125, 0.25, 0.5, 1.0]) for _ in edges]
    path = os.path.join(directory, "igraph-multi.graphml")
    peer.write_graphml(path)
    _, network, target = import_into(tool, directory, "igraph-multi", path)
    expected = collections.Counter((peer.vs[e.source]["label"], peer.vs[e.target]["label"], True, e["weight"])
                                   for e in peer.es)
    expect_equal(collections.Counter(ends_of(network)), expected, "igraph multigraph links")
    check_adds_nothing(tool, path, target, "igraph multigraph")
    exported = os.path.join(directory, "igraph-multi-out.graphml")
    run_tool(tool, "export", target, exported)
    back = read_graphml(exported)
    check(back.is_directed(), "igraph multigraph exported undirected")
    expect_equal(collections.Counter((back.vs[e.source]["label"], back.vs[e.target]["label"], True, e["weight"])
                                     for e in back.es), expected, "igraph multigraph read back")


def typed_scenario(tool, directory):
    """Numbers and truth values of igraph arrive as the program shows them and go back as such;
    an attribute "id" keeps apart from igraph's ids and the CSV tables' column "Id"."""
    peer = igraph.Graph()
    peer.add_vertices(2)
    peer.vs["label"] = ["Ann", "Bo"]
    peer.vs["age"] = [34, 51]
    peer.vs["member"] = [True, False]
    peer.vs["id"] = ["a-1", "b-2"]
    peer.add_edges([(0, 1)])
    path = os.path.join(directory, "igraph-typed.graphml")
    peer.write_graphml(path)
    _, network, target = import_into(tool, directory, "igraph-typed", path)
    persons = {node["Caption"]: attributes(node) for node in network["Nodes"]}
    expect_equal({k: persons["Ann"].get(k) for k in ("age", "member", "id")},
                 {"age": "34", "member": "true", "id": "a-1"}, "igraph values imported")
    exported = os.path.join(directory, "igraph-typed-out.graphml")
    run_tool(tool, "export", target, exported)
    back = {v["label"]: v for v in read_graphml(exported).vs}
    ids = {node["Caption"]: node["ID"] for node in network["Nodes"]}
    for vertex in peer.vs:
        copy = back[vertex["label"]]
        expect_equal((copy["age"], copy["member"], copy["id"], copy["id_2"]),
                     (float(vertex["age"]), vertex["member"], ids[vertex["label"]], vertex["id"]),
                     f"igraph reads back {vertex['label']}")
    tables = os.path.join(directory, "igraph-typed.csv")
    run_tool(tool, "export", target, tables)
    with open(os.path.join(directory, "igraph-typed-persons.csv"), encoding="utf-8") as source:
        rows = list(csv.DictReader(source))
    expect_equal(sorted((row["Id"], row["id_2"]) for row in rows), sorted((ids[v["label"]], v["id"]) for v in peer.vs),
                 "CSV: Id beside the attribute id")


def scenario(tool, directory):
    peer = build_peer_graph()
    peer_file = os.path.join(directory, "peer.graphml")
    peer.write_graphml(peer_file)
    network_file = os.path.join(directory, "net.eng")
    run_tool(tool, "import", peer_file, network_file)
    network = dump(tool, network_file)

    persons = {node["Caption"]: node for node in network["Nodes"]}
    for vertex in peer.vs:
        node = persons.get(vertex["label"])
        check(node is not None, f"person {vertex['label']!r} not imported")
        expect_equal(node["Position"], [round(vertex["x"]), round(vertex["y"])], f"{vertex['label']} position")
        expect_equal(rgb(node["Color"]), (vertex["r"], vertex["g"], vertex["b"]), f"{vertex['label']} colour")
        expect_equal(node["Size"], round(vertex["size"]), f"{vertex['label']} size")
        expect_equal(attributes(node).get("town"), vertex["town"] or None, f"{vertex['label']} town")
    links = {frozenset(link_ends(network, link)): link for link in network["Links"]}
    expect_equal(len(network["Links"]), peer.ecount(), "links imported")
    for edge in peer.es:
        ends = frozenset((peer.vs[edge.source]["label"], peer.vs[edge.target]["label"]))
        link = links.get(ends)
        check(link is not None, f"link {sorted(ends)} not imported")
        expect_equal(link["Directed"], False, f"link {sorted(ends)} direction")
        expect_equal(link["Strength"], edge["weight"], f"link {sorted(ends)} weight")
        expect_equal(attributes(link).get("kind"), edge["kind"], f"link {sorted(ends)} kind")

    graphml = os.path.join(directory, "out.graphml")
    run_tool(tool, "export", network_file, graphml)
    back = read_graphml(graphml)
    expect_equal(back.is_directed(), False, "exported direction")
    expect_equal(back.vcount(), len(network["Nodes"]), "exported persons")
    vertices = {vertex["id"]: vertex for vertex in back.vs}
    for node in network["Nodes"]:
        vertex = vertices[node["ID"]]
        expect_equal(vertex["label"], node["Caption"], f"label of {node['ID']}")
        expect_equal((vertex["x"], vertex["y"]), tuple(float(v) for v in node["Position"]), f"{node['Caption']} position")
        expect_equal((int(vertex["r"]), int(vertex["g"]), int(vertex["b"])), rgb(node["Color"]),
                     f"{node['Caption']} colour")
        expect_equal(vertex["size"], float(node["Size"]), f"{node['Caption']} size")
        for name, value in attributes(node).items():
            expect_equal(vertex[name], value, f"{node['Caption']} attribute {name}")
    expect_equal(back.ecount(), len(network["Links"]), "exported links")
    exported = {frozenset((back.vs[e.source]["id"], back.vs[e.target]["id"])): e for e in back.es}
    for link in network["Links"]:
        edge = exported[frozenset((link["Source"], link["Target"]))]
        expect_equal(edge["weight"], link["Strength"], "exported weight")
        expect_equal(edge["link_type"], link["TypeName"], "exported link type")
        for name, value in attributes(link).items():
            expect_equal(edge[name], value, f"exported link attribute {name}")
    grouped_scenario(tool, directory)
    names_scenario(tool, directory)
    multigraph_scenario(tool, directory)
    typed_scenario(tool, directory)


run_test(scenario)
