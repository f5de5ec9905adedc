#!/usr/bin/python3
"""python-igraph reading a GraphML network that bench_exchange wrote, as circlewright-tool import
reads it. Prints the seconds taken, as JSON: by the clock ("total") and of the processor ("cpu").

Usage: exchange_igraph.py NETWORK.graphml"""

import json
import sys
import time
import warnings

import igraph


def main(path):
    started = time.perf_counter()
    used = time.process_time()
    with warnings.catch_warnings():
        # igraph skips yEd's graphics keys, which have no attribute type by their nature.
        warnings.simplefilter("ignore", RuntimeWarning)
        graph = igraph.Graph.Read_GraphML(path)
    seconds = {"total": time.perf_counter() - started, "cpu": time.process_time() - used}
    assert graph.vcount() > 0
    print(json.dumps(seconds))


if __name__ == "__main__":
    main(sys.argv[1])
