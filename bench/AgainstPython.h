#pragma once

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <functional>

// Our work against a python script doing the same (python-igraph, which builds igraph's C core
// into itself), taking turns in every iteration so that both meet the same load on the machine.
// The script prints the seconds it took as JSON: "total" by the clock and "cpu" of the processor.
// The time shown is ours; the counters give both times and their ratios (ours_s, python_s,
// ratio, ours_cpu_s, python_cpu_s, cpu_ratio). Needs UseManualTime().
void RunAgainstPython(benchmark::State& state, const QString& script, const QStringList& arguments,
                      const std::function<void()>& ours);
