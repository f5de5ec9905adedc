#!/usr/bin/python3
"""python-igraph (igraph's C core of the same version, which the package builds into itself) laying
out a network that bench_analysis wrote ("PERSONS TIES" on the first line, then "A B STRENGTH" per
tie) with the call Layout for Large Networks makes: Fruchterman-Reingold, 500 steps, its grid, a
start temperature of the root of the persons over 10. Prints the seconds of the call alone, clock
("total") and processor ("cpu"), as JSON.

Usage: layout_igraph.py NETWORK.txt"""

import json
import math
import sys
import time

import igraph


def main(path):
    with open(path, encoding="ascii") as source:
        persons, ties = (int(v) for v in source.readline().split())
        edges = [(int(a), int(b)) for a, b, _ in (line.split() for line in source)]
    assert len(edges) == ties
    graph = igraph.Graph(n=persons, edges=edges)
    started = time.perf_counter()
    used = time.process_time()
    graph.layout_fruchterman_reingold(niter=500, start_temp=math.sqrt(persons) / 10, grid="grid")
    print(json.dumps({"total": time.perf_counter() - started, "cpu": time.process_time() - used}))


if __name__ == "__main__":
    main(sys.argv[1])
