#pragma once

// What the analysis benchmarks share: the personal networks they work on, and python-igraph
// timing the same work on the same network in a process of its own.
#include "analysis/TAnalysisGraph.h"
#include "model/TEgoNetModel.h"

#include <QJsonObject>
#include <QString>

#include <memory>

// Persons in circles of 20 to 60, three links a person, four of five within the circle,
// strengths as the Connections page offers them.
std::unique_ptr<TEgoNetModel> PersonalNetwork(int persons);

// Writes the snapshot's ties for a script beside the benchmarks: "PERSONS TIES" on the first
// line, then "A B STRENGTH" per tie. False when the file cannot be written.
bool WriteTies(const TAnalysisGraph& graph, const QString& file);

// Runs the script (a path) on the file and returns what it printed as JSON; an error text when
// it failed.
QJsonObject RunPythonIgraph(const char* script, const QString& file, QString& error);

// The processor time of this process and of the children it has waited for.
double ProcessorSeconds();
