#!/usr/bin/python3
"""python-igraph (igraph's C core of the same version, which the package builds into itself)
computing what Graph > Compute Measures and Find Circles compute, on a network that
bench_analysis wrote: "PERSONS TIES" on the first line, then "A B STRENGTH" per tie. Prints the
seconds taken, as JSON: per step, in all ("total") and the processor time in all ("cpu").

Usage: analysis_igraph.py NETWORK.txt"""

import json
import sys
import time

import igraph


def main(path):
    with open(path, encoding="ascii") as source:
        persons, ties = (int(v) for v in source.readline().split())
        rows = [line.split() for line in source]
    edges = [(int(a), int(b)) for a, b, _ in rows]
    weights = [float(w) for _, _, w in rows]
    assert len(edges) == ties
    seconds = {}
    started = time.perf_counter()
    used = time.process_time()

    def step(name, work):
        begin = time.perf_counter()
        work()
        seconds[name] = time.perf_counter() - begin

    graph = igraph.Graph(n=persons, edges=edges)
    step("degree", lambda: graph.degree())
    step("strength", lambda: graph.strength(weights=weights))
    step("coreness", lambda: graph.coreness())
    step("clustering", lambda: graph.transitivity_local_undirected(mode="zero"))
    step("constraint", lambda: graph.constraint(weights=weights))
    step("eigenvector", lambda: graph.eigenvector_centrality(directed=False, scale=True, weights=weights))
    step("betweenness", lambda: graph.betweenness(directed=False))
    step("closeness", lambda: graph.closeness(normalized=True))

    def circles():
        found = graph.community_leiden(objective_function="modularity", weights=weights, n_iterations=5)
        graph.modularity(found.membership, weights=weights)

    step("circles", circles)
    seconds["total"] = time.perf_counter() - started
    seconds["cpu"] = time.process_time() - used
    print(json.dumps(seconds))


if __name__ == "__main__":
    main(sys.argv[1])
