#pragma once

// What the analysis benchmarks share: the personal networks they work on, and python-igraph
// timing the same work on the same network in a process of its own.
#include "analysis/TAnalysisGraph.h"
#include "model/TEgoNetModel.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

// Persons in circles of 20 to 60, three links a person, four of five within the circle,
// strengths as the Connections page offers them.
std::unique_ptr<TEgoNetModel> PersonalNetwork(int persons);

// Writes the snapshot's ties for a script beside the benchmarks: "PERSONS TIES" on the first
// line, then "A B STRENGTH" per tie. False when the file cannot be written.
bool WriteTies(const TAnalysisGraph& graph, const QString& file);

// Our work against python-igraph's doing the same, by the script (a path) on the file (see
// WriteTies), taking turns, so that both meet the same load on the machine: the time of each
// iteration is ours, and the counters give both times, clock and processor, and their ratios.
void AgainstPythonIgraph(benchmark::State& state, const char* script, const QString& file,
                         const std::function<void()>& ours);
