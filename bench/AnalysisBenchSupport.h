#pragma once

// What the analysis benchmarks share: the personal networks they work on, and the file of their
// ties that python-igraph reads to time the same work (see AgainstPython.h).
#include "analysis/TAnalysisGraph.h"
#include "model/TEgoNetModel.h"

#include <QString>

#include <memory>

// Persons in circles of 20 to 60, three links a person, four of five within the circle,
// strengths as the Connections page offers them.
std::unique_ptr<TEgoNetModel> PersonalNetwork(int persons);

// Writes the snapshot's ties for a script beside the benchmarks: "PERSONS TIES" on the first
// line, then "A B STRENGTH" per tie. False when the file cannot be written.
bool WriteTies(const TAnalysisGraph& graph, const QString& file);
