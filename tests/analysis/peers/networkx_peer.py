#!/usr/bin/python3
"""Every measure of every person, the circles and the figures of the summary report, as
circlewright-tool analyze computes them with igraph, against networkx on Zachary's karate club, the
Les Miserables network and random personal networks that hold everything a user's network may:
strengths as the Connections page writes them ("0,5", "na" falling back to the Strength field),
persons without links, self-loops, parallel links of different types, directed links, a collapsed
group with its twin links, persons filtered out and a hidden link type. networkx sees the network
as the manual says the measures see it: persons are the nodes that are not groups, each pair of
persons linked by shown links is one undirected tie as strong as its strongest link. The empty
network, one person and no links give a report without "nan"; bad requests fail with a reason.
The parts of the report for the owner (or another person) are checked where networkx has the
figures: the contacts and the groups among them, the pairs each bridge keeps closer, the ties at
risk and the persons reached through one person only (dominators), and the shortest chains of
analyze --path; on a personal network of 25 the circles, bridges and ties at risk are the ones
its owner would name.

Usage: networkx_peer.py CIRCLEWRIGHT_TOOL"""

import json
import math
import os
import random
import struct
import subprocess
import sys

import networkx as nx

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "exchange", "peers"))
from exchange_peer import attributes, check, dump, expect_equal, run_test, run_tool  # noqa: E402
from exchange_peer import build_network as write_network  # noqa: E402

MEASURES = ["degree", "strength", "betweenness", "closeness", "eigenvector", "clustering", "kcore", "constraint",
            "effective_size"]


def close(actual, expected, what, rel=2e-5, absolute=1e-9):
    if expected is None or (isinstance(expected, float) and math.isnan(expected)):
        check(actual is None, f"{what}: expected no value, got {actual!r}")
        return
    check(actual is not None and math.isclose(actual, expected, rel_tol=rel, abs_tol=absolute),
          f"{what}: expected {expected!r}, got {actual!r}")


def float32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def node_id(i):
    return f"{0xC0000 + i:08X}"


def plain_network(graph, caption, strength, attribute=None):
    """A network file's JSON from a networkx graph, each link's weight written as its "strength"."""
    index = {key: i for i, key in enumerate(graph.nodes)}
    nodes = []
    for key, data in graph.nodes(data=True):
        nodes.append({"ID": node_id(index[key]), "Caption": caption(key), "Position": [20 * index[key], 40],
                      "Attributes": [f"{attribute}={data[attribute]}"] if attribute else []})
    links = [{"Source": node_id(index[a]), "Target": node_id(index[b]), "Directed": False,
              "Attributes": [f"strength={strength(w)}"]} for a, b, w in graph.edges(data="weight")]
    peer = nx.Graph()
    peer.add_nodes_from(node_id(i) for i in range(len(nodes)))
    peer.add_weighted_edges_from((node_id(index[a]), node_id(index[b]), float(strength(w)))
                                 for a, b, w in graph.edges(data="weight"))
    return {"Nodes": nodes, "Links": links}, peer


def personal_network(seed):
    """A random personal network of four circles with every special case, and the graph networkx
    should see in it."""
    rng = random.Random(seed)
    count = 48
    circle = [i * 4 // count for i in range(count)]
    cities = ["Oslo", "Rome", "Lyon"]
    nodes = [{"ID": node_id(i), "Caption": f"Person {i}", "Position": [30 * i, 60],
              "Attributes": [f"city={rng.choice(cities)}" if i % 7 else "city=na"]} for i in range(count)]
    for i in rng.sample(range(count), 4):
        nodes[i].update(Visible=False, Enabled=False)
    group = {"ID": "6A000000", "Caption": "Family", "IsGroup": True, "Position": [500, 500]}
    for member in (1, 2, 3):
        nodes[member].update(GroupIDs=[group["ID"]], Visible=False, Enabled=False)
    nodes.append(group)
    isolated = set(range(count - 4, count))
    links = []
    peer = nx.Graph()
    peer.add_nodes_from(node_id(i) for i in range(count))

    def add(a, b, kind="friend", shown=True):
        strength = rng.choice([0.1, 0.25, 0.4, 0.5, 0.75, 0.8, 1.0])
        link = {"Source": node_id(a), "Target": node_id(b), "TypeName": kind, "Directed": rng.random() < 0.5,
                "Attributes": [f"strength={strength}"]}
        form = rng.randrange(4)
        if form == 0:
            link["Attributes"] = [f"strength={strength}".replace(".", ",")]
        elif form == 1:
            # Without a strength attribute the 32-bit Strength field counts.
            link.update(Attributes=["strength=na"], Strength=strength)
            strength = float32(strength)
        links.append(link)
        if shown and a != b:
            ends = node_id(a), node_id(b)
            peer.add_edge(*ends, weight=max(strength, peer.edges[ends]["weight"] if peer.has_edge(*ends) else 0))

    people = [i for i in range(count) if i not in isolated]
    pairs = [(a, b) for a in people for b in people
             if a < b and rng.random() < (0.35 if circle[a] == circle[b] else 0.03)]
    for a, b in pairs:
        add(a, b)
    for a, b in rng.sample(pairs, 6):
        add(b, a, rng.choice(["family", "work"]))
    for a in rng.sample(people, 3):
        add(a, a)
    for _ in range(8):
        add(*rng.sample(people, 2), "old", shown=False)
    for target in (0, 10, 20):
        links.append({"Source": group["ID"], "Target": node_id(target), "Attributes": ["strength=1"]})
    shown_types = ["friend", "family", "work", "is_linked_to"]
    return {"Nodes": nodes, "Links": links, "ShownLinkTypes": shown_types}, peer


def measured(tool, directory, path):
    """Each person's measures and circle as --measures writes them, by ID."""
    out = path.replace(".eng", "-measures.eng")
    run_tool(tool, "analyze", path, "--measures", out)
    values = {}
    for node in dump(tool, out)["Nodes"]:
        if node.get("IsGroup"):
            continue
        found = attributes(node)
        values[node["ID"]] = {name: float(found[f"net_{name}"]) if f"net_{name}" in found else None
                              for name in MEASURES}
        values[node["ID"]]["circle"] = int(found["circle"]) if "circle" in found else None
        values[node["ID"]]["colour"] = node["Color"]
    return values


def scaled_eigenvector(peer):
    tied = [v for v in peer if peer.degree(v) > 0]
    centrality = nx.eigenvector_centrality(peer.subgraph(tied), max_iter=10000, tol=1e-13, weight="weight") \
        if tied else {}
    top = max(centrality.values(), default=1)
    return {v: centrality.get(v, 0) / top for v in peer}


def compare_measures(peer, values, what):
    expected = {
        "degree": dict(peer.degree()),
        "strength": dict(peer.degree(weight="weight")),
        "betweenness": nx.betweenness_centrality(peer),
        "closeness": nx.closeness_centrality(peer),
        "eigenvector": scaled_eigenvector(peer),
        "clustering": nx.clustering(peer),
        "kcore": nx.core_number(peer),
        "constraint": nx.constraint(peer, weight="weight"),
        # networkx leaves it undefined for a person without contacts; ours is 0 contacts.
        "effective_size": {v: (0.0 if peer.degree(v) == 0 else size) for v, size in nx.effective_size(peer).items()},
    }
    for name in MEASURES:
        for person in peer:
            close(values[person][name], expected[name][person], f"{what}: {name} of {person}",
                  absolute=1e-5 if name == "eigenvector" else 1e-9)
    return expected


def check_circles(peer, values, report, what):
    circles = {}
    for person in peer:
        circle = values[person]["circle"]
        check((circle is None) == (peer.degree(person) == 0), f"{what}: {person} circle {circle}")
        circles.setdefault(circle if circle is not None else person, set()).add(person)
    sizes = sorted((len(members) for key, members in circles.items() if key not in peer), reverse=True)
    expect_equal(report["Circles"]["Sizes"], sizes, f"{what}: circle sizes")
    expect_equal([len([p for p in peer if values[p]["circle"] == c + 1]) for c in range(len(sizes))], sizes,
                 f"{what}: circles numbered from the largest")
    modularity = nx.community.modularity(peer, circles.values(), weight="weight")
    close(report["Circles"]["Modularity"], modularity, f"{what}: modularity", rel=1e-9)
    best = max(nx.community.modularity(peer, nx.community.louvain_communities(peer, weight="weight", seed=s),
                                       weight="weight") for s in range(3))
    check(modularity >= best - 0.01, f"{what}: modularity {modularity} well below Louvain's {best}")
    colours = {values[p]["colour"] for p in peer if values[p]["circle"] == 1}
    expect_equal(len(colours), 1, f"{what}: one colour for circle 1")


def check_network(peer, report, what):
    network = report["Network"]
    expect_equal(network["Persons"], peer.number_of_nodes(), f"{what}: persons")
    expect_equal(network["Ties"], peer.number_of_edges(), f"{what}: pairs linked")
    close(network["Density"], nx.density(peer), f"{what}: density", rel=1e-12)
    expect_equal(network["Components"], sorted((len(c) for c in nx.connected_components(peer)), reverse=True),
                 f"{what}: components")
    expect_equal(network["Isolated"], nx.number_of_isolates(peer), f"{what}: isolated")
    close(network["AverageDegree"], 2 * peer.number_of_edges() / peer.number_of_nodes(), f"{what}: average degree")
    weights = [w for _, _, w in peer.edges(data="weight")]
    close(network["AverageStrength"], sum(weights) / len(weights), f"{what}: average strength", rel=1e-12)
    close(network["Transitivity"], nx.transitivity(peer), f"{what}: transitivity", rel=1e-12)
    largest = peer.subgraph(max(nx.connected_components(peer), key=len))
    close(network["Diameter"], nx.diameter(largest), f"{what}: diameter")
    close(network["AverageDistance"], nx.average_shortest_path_length(largest), f"{what}: average distance",
          rel=1e-12)


def check_top(report, expected, what):
    for key, measure in (("TopBetweenness", "betweenness"), ("TopDegree", "degree")):
        values = sorted((v for v in expected[measure].values() if v > 0), reverse=True)[:5]
        listed = report[key]
        expect_equal(len(listed), len(values), f"{what}: {key} length")
        for entry, value in zip(listed, values):
            close(entry["Value"], value, f"{what}: {key} value", rel=1e-9)
            close(expected[measure][entry["ID"]], entry["Value"], f"{what}: {key} {entry['Caption']}", rel=1e-9)


def check_ego(tool, path, peer, expected, network, ego, attribute, what):
    report = json.loads(run_tool(tool, "analyze", path, "--ego", ego, "--attribute", attribute, "--json"))["Ego"]
    expect_equal(report["ID"], ego, f"{what}: ego")
    check_own(peer, ego, report, what)
    others = sorted(v for v in peer if v != ego)
    check_paths(tool, path, peer, [(ego, v) for v in others[::7]] + list(zip(others[1::9], others[4::9])), None, what)
    alters = list(peer.neighbors(ego))
    expect_equal(report["Alters"], len(alters), f"{what}: alters")
    among = peer.subgraph(alters)
    close(report["AlterDensity"], nx.density(among) if len(alters) > 1 else None, f"{what}: alter density")
    expect_equal(report["AlterComponents"], sorted((len(c) for c in nx.connected_components(among)), reverse=True),
                 f"{what}: alter components")
    effective = expected["effective_size"][ego] if alters else None
    close(report["EffectiveSize"], effective, f"{what}: effective size", rel=1e-9)
    close(report["Efficiency"], effective / len(alters) if alters else None, f"{what}: efficiency", rel=1e-9)
    constraint = expected["constraint"][ego] if alters else None
    close(report["Constraint"], constraint, f"{what}: constraint", rel=1e-9)
    close(report["MeanStrength"], peer.degree(ego, weight="weight") / len(alters) if alters else None,
          f"{what}: mean strength", rel=1e-12)
    values = {node["ID"]: attributes(node).get(attribute, "").strip().lower() for node in network["Nodes"]
              if not node.get("IsGroup")}
    own = values[ego]
    same = sum(1 for a in alters if own and values[a] == own)
    other = sum(1 for a in alters if own and values[a] and values[a] != own)
    expect_equal((report["Internal"], report["External"]), (same, other), f"{what}: E-I counts")
    close(report["EIIndex"], (other - same) / (other + same) if same + other else None, f"{what}: E-I index")


def contacts_pairs_closer(peer, ego, contacts, person):
    """The pairs of contacts (the person not one of them) that are further apart, or no longer
    connected, without the person, the ego left out."""
    without_ego = peer.subgraph(v for v in peer if v != ego)
    without_both = without_ego.subgraph(v for v in without_ego if v != person)
    before = {s: nx.single_source_shortest_path_length(without_ego, s) for s in contacts if s != person}
    after = {s: nx.single_source_shortest_path_length(without_both, s) for s in contacts if s != person}
    others = sorted(s for s in contacts if s != person)
    return sum(1 for i, s in enumerate(others) for t in others[i + 1:]
               if t in before[s] and after[s].get(t, math.inf) > before[s][t])


def check_own(peer, ego, report, what):
    """The ego's circles, bridges and ties at risk against networkx."""
    contacts = set(peer.neighbors(ego))
    expect_equal({p["ID"] for p in report["Contacts"]}, contacts, f"{what}: contacts")
    circle_of = {}
    for index, circle in enumerate(report["Circles"]):
        for member in circle["Members"]:
            check(member["ID"] not in circle_of, f"{what}: {member['Caption']} in two circles")
            circle_of[member["ID"]] = index
    among = peer.subgraph(contacts)
    unplaced = {p["ID"] for p in report["Unplaced"]}
    expect_equal(set(circle_of) | unplaced, contacts, f"{what}: every contact in a circle or in none")
    expect_equal(unplaced, {v for v in contacts if among.degree(v) == 0}, f"{what}: contacts in no circle")
    check(ego not in circle_of, f"{what}: the ego in a circle")
    if among.number_of_edges() > 0:
        tied = among.subgraph(set(circle_of))
        communities = [{m["ID"] for m in circle["Members"]} for circle in report["Circles"]]
        modularity = nx.community.modularity(tied, communities, weight="weight")
        best = max(nx.community.modularity(tied, nx.community.louvain_communities(tied, weight="weight", seed=s),
                                           weight="weight") for s in range(3))
        check(modularity >= best - 0.02, f"{what}: circles' modularity {modularity} well below Louvain's {best}")

    # Bridges: every person but the ego who joins two circles and keeps some pair of contacts closer.
    listed = {bridge["ID"]: bridge for bridge in report["Bridges"]}
    check(ego not in listed, f"{what}: the ego listed as a bridge")
    for person in peer:
        if person == ego:
            continue
        joined = {circle_of[v] for v in peer.neighbors(person) if v in circle_of and v != ego}
        if person in circle_of:
            joined.add(circle_of[person])
        pairs = contacts_pairs_closer(peer, ego, contacts, person) if len(joined) > 1 else 0
        if pairs > 0:
            check(person in listed, f"{what}: bridge {person} with {pairs} pairs not listed")
            expect_equal(listed[person]["Pairs"], pairs, f"{what}: pairs kept closer by {person}")
            expect_equal(len(listed[person]["Circles"]), len(joined), f"{what}: circles {person} joins")
        else:
            check(person not in listed, f"{what}: {person} listed as a bridge")
    expect_equal([b["Pairs"] for b in report["Bridges"]], sorted((b["Pairs"] for b in report["Bridges"]), reverse=True),
                 f"{what}: bridges by pairs")

    # Ties at risk.
    weighted = any(w > 0 for _, _, w in peer.edges(data="weight"))
    weak = {v for v in contacts if weighted and all(w < 0.3 for _, _, w in peer.edges(v, data="weight"))}
    alone = {v for v in contacts if peer.degree(v) == 1}
    risk = report["AtRisk"]
    expect_equal({p["ID"] for p in risk["OnlyEgoWeak"]}, alone & weak, f"{what}: linked only to the ego, weakly")
    expect_equal({p["ID"] for p in risk["OnlyEgo"]}, alone - weak, f"{what}: linked only to the ego")
    expect_equal({p["ID"] for p in risk["OnlyWeak"]}, weak - alone, f"{what}: only weak links")
    dominators = nx.immediate_dominators(peer.to_directed(), ego)
    through = {}
    for person, dominator in dominators.items():
        if person == ego or person in contacts or dominator == ego:
            continue
        while dominators[dominator] != ego:
            dominator = dominators[dominator]
        through.setdefault(dominator, set()).add(person)
    expect_equal({group["Through"]["ID"]: {p["ID"] for p in group["Persons"]} for group in risk["ThroughOne"]},
                 through, f"{what}: reached through one person only")
    expect_equal(report["Unreached"], peer.number_of_nodes() - len(set(dominators) | {ego}), f"{what}: out of reach")


def check_paths(tool, path, peer, pairs, left_out, what):
    """analyze --path against networkx's shortest paths, the owner left out unless only the owner
    connects the two: as many steps, at most five different shortest chains, the strongest first."""
    for a, b in pairs:
        answer = json.loads(run_tool(tool, "analyze", path, "--path", a, b, "--json"))
        graph = peer.subgraph(v for v in peer if v != left_out) if left_out not in (None, a, b) else peer
        if not nx.has_path(graph, a, b):
            graph = peer
        if not nx.has_path(graph, a, b):
            check(answer["Steps"] is None and not answer["Chains"], f"{what}: {a} and {b} connected")
            continue
        expect_equal(answer["Steps"], nx.shortest_path_length(graph, a, b), f"{what}: steps from {a} to {b}")
        expect_equal(answer["OnlyThroughLeftOut"], graph is peer and left_out not in (None, a, b),
                     f"{what}: {a} to {b} only through the owner")
        sums = sorted((sum(graph.edges[u, v]["weight"] for u, v in zip(chain, chain[1:]))
                       for chain in nx.all_shortest_paths(graph, a, b)), reverse=True)[:5]
        chains = [[p["ID"] for p in chain["Persons"]] for chain in answer["Chains"]]
        expect_equal(len({tuple(chain) for chain in chains}), len(chains), f"{what}: {a} to {b} chains differ")
        for chain in chains:
            check(nx.is_path(graph, chain) and chain[0] == a and chain[-1] == b and len(chain) == answer["Steps"] + 1,
                  f"{what}: {chain} no shortest chain from {a} to {b}")
        expect_equal(len(answer["Chains"]), len(sums), f"{what}: chains from {a} to {b}")
        for chain, strength in zip(answer["Chains"], sums):
            # The program adds strengths in millionths.
            close(chain["Strength"], strength, f"{what}: strength of a chain from {a} to {b}", absolute=1e-5)


def evas_network():
    """Eva's network of 25, as the analysis tests make it: family, work, university, a climbing
    club, a weak friend, a neighbour and her sister's husband."""
    nodes, links, index = [], [], {}

    def person(name, **values):
        index[name] = node_id(len(nodes))
        nodes.append({"ID": index[name], "Caption": name, "Position": [40 + 60 * (len(nodes) % 6), 40],
                      "Attributes": [f"{k}={v}" for k, v in values.items()]})

    def link(a, b, kind, strength):
        links.append({"Source": index[a], "Target": index[b], "TypeName": kind, "Attributes": [f"strength={strength}"]})

    family = ["Ingrid", "Per", "Sam", "Ole", "Astrid", "Kari"]
    work = ["Jonas", "Mia", "Leo", "Nora", "Lars", "Sofie"]
    university = ["Hanne", "Erik", "Tor", "Live"]
    club = ["Marte", "Henrik", "Siri", "Anders", "Kjersti"]
    person("Eva", owner="yes", city="Bergen")
    for name in family:
        person(name, city="Bergen", met="family")
    for name in work:
        person(name, city="Oslo" if name in ("Nora", "Lars") else "Bergen")
    for name in university:
        person(name, education="University of Bergen")
    for name in club:
        person(name, club="climbing club")
    for name in ("Petter", "Tom", "Bj\u00f8rn"):
        person(name)
    for group, kind, strength, unlinked in ((family, "family", 0.9, {("Astrid", "Kari"), ("Ole", "Kari")}),
                                            (work, "colleague", 0.6, {("Nora", "Sofie")}),
                                            (university, "friend", 0.7, set()),
                                            (club, "friend", 0.7, {("Marte", "Kjersti")})):
        for i, a in enumerate(group):
            for b in group[i + 1:]:
                if (a, b) not in unlinked:
                    link(a, b, kind, strength)
    for group, kind, strength in ((family, "family", 1), (work, "colleague", 0.6), (university, "friend", 0.6),
                                  (club, "friend", 0.5)):
        for name in group:
            link("Eva", name, kind, strength)
    for a, b, kind, strength in (("Sam", "Mia", "colleague", 0.5), ("Sam", "Leo", "colleague", 0.5),
                                 ("Jonas", "Marte", "friend", 0.6), ("Jonas", "Henrik", "friend", 0.6),
                                 ("Jonas", "Siri", "friend", 0.6), ("Eva", "Petter", "friend", 0.2),
                                 ("Sam", "Tom", "family", 1), ("Eva", "Bj\u00f8rn", "neighbour", 0.5)):
        link(a, b, kind, strength)
    peer = nx.Graph()
    peer.add_nodes_from(index.values())
    peer.add_weighted_edges_from((link["Source"], link["Target"], float(link["Attributes"][0].split("=")[1]))
                                 for link in links)
    return {"Nodes": nodes, "Links": links, "ShownLinkTypes": ["friend", "family", "colleague", "neighbour"]}, peer, index


def evas_report(tool, directory):
    network, peer, index = evas_network()
    path = write_network(tool, directory, "eva", network)
    report = json.loads(run_tool(tool, "analyze", path, "--json"))
    ego = report["Ego"]
    expect_equal(ego["ID"], index["Eva"], "eva: the owner is the report's person")
    check_own(peer, index["Eva"], ego, "eva")
    expect_equal([circle["Name"] for circle in ego["Circles"]],
                 ["family", "colleague", "climbing club", "University of Bergen"], "eva: the circles' names")
    expect_equal([bridge["Caption"] for bridge in ego["Bridges"]], ["Jonas", "Sam"], "eva: the bridges")
    expect_equal([p["Caption"] for p in ego["AtRisk"]["OnlyEgoWeak"]], ["Petter"], "eva: the weak contact")
    text = run_tool(tool, "analyze", path, "--path", "Astrid", "Nora")
    check("Astrid \u2014 family of \u2014 Sam \u2014 colleague of" in text, f"eva: Astrid to Nora not through Sam: {text}")
    people = sorted(index.values())
    check_paths(tool, path, peer, [(a, b) for i, a in enumerate(people) for b in people[i + 1:] if (i + len(b)) % 4 == 0],
                index["Eva"], "eva")


def check_peer(tool, directory, name, network, peer, egos, attribute):
    path = write_network(tool, directory, name, network)
    values = measured(tool, directory, path)
    expected = compare_measures(peer, values, name)
    report = json.loads(run_tool(tool, "analyze", path, "--json"))
    check_network(peer, report, name)
    check_circles(peer, values, report, name)
    check_top(report, expected, name)
    for ego in egos:
        check_ego(tool, path, peer, expected, network, ego, attribute, f"{name} ego {ego}")
    again = path.replace(".eng", "-again.eng")
    run_tool(tool, "analyze", path, "--measures", again)
    expect_equal({p: v["circle"] for p, v in measured(tool, directory, again).items()},
                 {p: v["circle"] for p, v in values.items()}, f"{name}: the same circles twice")
    return report


def special_cases(tool, directory):
    network, peer = personal_network(7)
    report = check_peer(tool, directory, "personal", network, peer,
                        [node_id(0), node_id(5), node_id(47), max(peer.degree, key=lambda d: d[1])[0]], "city")
    links = [link for link in network["Links"] if not link["Source"].startswith("6A")]
    shown = [link for link in links if link["TypeName"] != "old"]
    expected = {"Links": len(links), "ShownLinks": len(shown),
                "SelfLoops": sum(1 for link in shown if link["Source"] == link["Target"]),
                "DirectedLinks": sum(1 for link in shown if link["Directed"]),
                "ParallelLinks": len(shown) - peer.number_of_edges() - sum(1 for link in shown if link["Source"] ==
                                                                           link["Target"]),
                "HiddenPersons": sum(1 for node in network["Nodes"] if node.get("Visible") is False and
                                     not node.get("IsGroup"))}
    expect_equal({key: report["Network"][key] for key in expected}, expected, "personal: links and persons")
    check(any(t["Name"] == "old" and not t["Shown"] for t in report["Network"]["LinkTypes"]),
          "personal: the hidden link type is listed as hidden")
    for seed in (11, 12):
        network, peer = personal_network(seed)
        check_peer(tool, directory, f"personal{seed}", network, peer, [], "city")


def small_networks(tool, directory):
    cases = {
        "empty": {"Nodes": [], "Links": []},
        "one": {"Nodes": [{"ID": node_id(0), "Caption": "Ann"}], "Links": []},
        "unlinked": {"Nodes": [{"ID": node_id(i), "Caption": f"P{i}"} for i in range(3)], "Links": []},
        "zero": {"Nodes": [{"ID": node_id(i), "Caption": f"P{i}"} for i in range(3)],
                 "Links": [{"Source": node_id(0), "Target": node_id(1), "Strength": 0}]},
        "weak": {"Nodes": [{"ID": node_id(i), "Caption": f"P{i}"} for i in range(3)],
                 "Links": [{"Source": node_id(0), "Target": node_id(1), "Strength": 0},
                           {"Source": node_id(1), "Target": node_id(2), "Strength": 1}]},
    }
    for name, network in cases.items():
        path = write_network(tool, directory, name, network)
        ego = ["--ego", node_id(0), "--attribute", "city"] if network["Nodes"] else []
        text = run_tool(tool, "analyze", path, *ego)
        report = json.loads(run_tool(tool, "analyze", path, "--json", *ego))
        check("nan" not in text.lower() and "inf" not in text.lower(), f"{name}: text report says {text!r}")
        check(report["Notes"], f"{name}: the report says nothing about the network")
        values = measured(tool, directory, path)
        expect_equal(len(values), len(network["Nodes"]), f"{name}: persons measured")
    # Without any strength every link weighs the same; a person whose only links have none has no constraint.
    expect_equal(measured(tool, directory, os.path.join(directory, "zero.eng"))[node_id(0)]["constraint"], 1.0,
                 "zero: constraint of a single link")
    expect_equal(measured(tool, directory, os.path.join(directory, "weak.eng"))[node_id(0)]["constraint"], None,
                 "weak: constraint without strength")


def bad_requests(tool, directory):
    path = write_network(tool, directory, "bad", {"Nodes": [{"ID": node_id(0), "Caption": "Ann"}], "Links": []})
    for arguments, reason in ((["--ego", "Nobody"], "no person \"Nobody\""),
                              (["--attribute", "city"], "wants --ego"),
                              (["--measures", os.path.join(directory, "out.txt")], "ending in .eng"),
                              (["--measures", os.path.join(directory, "out.eng"), "--json"], "prints no report")):
        result = subprocess.run([tool, "analyze", path, *arguments], capture_output=True, text=True,
                                env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), timeout=60)
        check(result.returncode == 1 and reason in result.stderr, f"analyze {arguments}: {result.stderr!r}")
    check(not os.path.exists(os.path.join(directory, "out.eng")), "a refused request wrote a file")


def scenario(tool, directory):
    karate, peer = plain_network(nx.karate_club_graph(), lambda key: f"Member {key}", lambda w: w / 10, "club")
    check_peer(tool, directory, "karate", karate, peer, [node_id(0), node_id(33), node_id(11)], "club")
    miserables, peer = plain_network(nx.les_miserables_graph(), str, lambda w: repr(w / 31))
    check_peer(tool, directory, "miserables", miserables, peer, [node_id(11)], "none")
    # Large enough that a child process follows the paths from half of the persons.
    caves = nx.relaxed_caveman_graph(60, 10, 0.2, seed=3)
    caves.remove_edges_from(list(nx.selfloop_edges(caves)))
    nx.set_edge_attributes(caves, {(a, b): 1 + (7 * a + b) % 9 for a, b in caves.edges}, "weight")
    caves, peer = plain_network(caves, lambda key: f"Person {key}", lambda w: w / 10)
    check_peer(tool, directory, "caves", caves, peer, [node_id(5)], "none")
    special_cases(tool, directory)
    evas_report(tool, directory)
    small_networks(tool, directory)
    bad_requests(tool, directory)


if __name__ == "__main__":
    run_test(scenario)
