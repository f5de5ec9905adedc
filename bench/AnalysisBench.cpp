// The measures, the circles and the layout for large networks of personal networks of 1,000 to
// 10,000 persons with 3 links each, and at 1,000 and 10,000 persons the measures and circles
// done in the same run by python-igraph (igraph's C core of the same version, in a build of its
// own), by analysis_igraph.py beside this file.
#include "AnalysisBenchSupport.h"

#include "analysis/TAnalysisGraph.h"
#include "analysis/TCircles.h"
#include "analysis/TLargeLayout.h"
#include "analysis/TNetworkMeasures.h"
#include "analysis/TNetworkReport.h"
#include "model/TEgoNetModel.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void Count(benchmark::State& state, const TAnalysisGraph& graph)
{
    state.counters["persons"] = graph.PersonCount();
    state.counters["ties"] = double(graph.Ties.size());
}

void BM_Snapshot(benchmark::State& state)
{
    const auto model = PersonalNetwork(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TAnalysisGraph(*model).Ties.size());
    Count(state, TAnalysisGraph(*model));
}

void BM_Measures(benchmark::State& state)
{
    const TAnalysisGraph graph(*PersonalNetwork(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeMeasures(graph).Values.size());
    Count(state, graph);
}

void BM_Circles(benchmark::State& state)
{
    const TAnalysisGraph graph(*PersonalNetwork(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(FindCircles(graph).Count());
    Count(state, graph);
}

// Everything the user waits for: the snapshot, the measures and the circles, and both written
// into the persons.
void BM_MeasuresAndCircles(benchmark::State& state)
{
    const auto model = PersonalNetwork(int(state.range(0)));
    for (auto _ : state) {
        const TAnalysisGraph graph(*model);
        ApplyMeasures(*model, ComputeMeasures(graph));
        ApplyCircles(*model, FindCircles(graph));
    }
    Count(state, TAnalysisGraph(*model));
}

// Writing the measures and the circles into the persons, as Compute Measures and Find Circles
// do: the first time (range 1 = 0), which makes the attributes, or again.
void BM_Apply(benchmark::State& state)
{
    const auto network = PersonalNetwork(int(state.range(0)));
    const TAnalysisGraph graph(*network);
    const TNetworkMeasures measures = ComputeMeasures(graph);
    const TCircles circles = FindCircles(graph);
    TEgoNetModel model;
    model.CopyFrom(*network);
    for (auto _ : state) {
        if (state.range(1) == 0) {
            state.PauseTiming();
            model.CopyFrom(*network);
            state.ResumeTiming();
        }
        ApplyMeasures(model, measures);
        ApplyCircles(model, circles);
    }
    Count(state, graph);
}

// The Summary report: the measures, the circles and the distances of the largest component.
void BM_Report(benchmark::State& state)
{
    const auto model = PersonalNetwork(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TNetworkReport(TAnalysisGraph(*model)).Components.size());
    Count(state, TAnalysisGraph(*model));
}

// The layout for large networks from the snapshot on.
void BM_LargeLayout(benchmark::State& state)
{
    const auto model = PersonalNetwork(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TLargeLayout(TLargeLayout::TInput(*model)).Canvas.width());
    Count(state, TAnalysisGraph(*model));
}

// Our measures and circles against python-igraph's on the same network. The time shown is ours;
// the counters give both.
void BM_AgainstPythonIgraph(benchmark::State& state)
{
    const TAnalysisGraph graph(*PersonalNetwork(int(state.range(0))));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("network.txt"));
    if (!WriteTies(graph, file)) {
        state.SkipWithError("cannot write the network for python-igraph");
        return;
    }
    AgainstPythonIgraph(state, CW_ANALYSIS_BENCH_SCRIPT, file, [&] {
        benchmark::DoNotOptimize(ComputeMeasures(graph).Values.size());
        benchmark::DoNotOptimize(FindCircles(graph).Count());
    });
    Count(state, graph);
}

} // namespace

BENCHMARK(BM_Snapshot)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Measures)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Circles)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasuresAndCircles)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Apply)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeLayout)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgainstPythonIgraph)->Arg(1000)->Arg(10000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
