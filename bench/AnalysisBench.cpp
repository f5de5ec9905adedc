// The measures, the circles, the summary report, the chains between two persons and the layout
// for large networks of personal networks of 1,000 to 10,000 persons with 3 links each, and at
// 1,000 and 10,000 persons the measures and circles done in the same run by python-igraph (igraph's C core of the same version, in a build of its
// own), by analysis_igraph.py beside this file.
#include "AgainstPython.h"
#include "AnalysisBenchSupport.h"

#include "analysis/TAnalysisGraph.h"
#include "analysis/TCircles.h"
#include "analysis/TConnectionPaths.h"
#include "analysis/TLargeLayout.h"
#include "analysis/TNetworkMeasures.h"
#include "analysis/TNetworkReport.h"
#include "model/NetworkOwner.h"
#include "model/TEgoNetModel.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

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

// The network of the person whose network it is: person 0, the owner, knows every seventh
// person besides those of the circle.
std::unique_ptr<TEgoNetModel> OwnersNetwork(int persons)
{
    auto model = PersonalNetwork(persons);
    for (int i = 7; i < persons; i += 7) {
        TEgoNetEdge* link = model->NewLink(model->GetNode(0), model->GetNode(i), QStringLiteral("friend"), QString());
        link->Attributes.AddAttribute(TEgoNetEdge::StrengthAttribute,
                                      i % 3 ? QStringLiteral("0.8") : QStringLiteral("0.2"));
    }
    SetOwner(*model, model->GetNode(0));
    return model;
}

// The Summary report as its owner reads it: the measures, the circles, the distances of the
// largest component, and the owner's circles, bridges and ties at risk.
void BM_Report(benchmark::State& state)
{
    const auto model = OwnersNetwork(int(state.range(0)));
    for (auto _ : state) {
        TNetworkReport report{TAnalysisGraph(*model)};
        report.SetEgo(report.Graph().Owner, QString());
        benchmark::DoNotOptimize(report.Ego()->Own.Bridges.size());
    }
    const TAnalysisGraph graph(*model);
    Count(state, graph);
    state.counters["contacts"] = double(std::count_if(graph.Ties.cbegin(), graph.Ties.cend(), [&](const auto& tie) {
        return tie.A == graph.Owner || tie.B == graph.Owner;
    }));
}

// The owner's part alone, as the Summary works it out again for another person or attribute.
void BM_OwnersPart(benchmark::State& state)
{
    const auto model = OwnersNetwork(int(state.range(0)));
    TNetworkReport report{TAnalysisGraph(*model)};
    for (auto _ : state) {
        report.SetEgo(report.Graph().Owner, QStringLiteral("city"));
        benchmark::DoNotOptimize(report.Ego()->Own.Bridges.size());
    }
    Count(state, report.Graph());
}

// How two persons are connected, the owner left out, for pairs taken at random: the chains alone
// (range 1 = 0), or with the snapshot of the network that How Are They Connected? takes first.
void BM_Paths(benchmark::State& state)
{
    const auto model = OwnersNetwork(int(state.range(0)));
    const TAnalysisGraph graph(*model);
    QRandomGenerator random(5);
    double chains = 0;
    for (auto _ : state) {
        const int a = int(random.bounded(graph.PersonCount()));
        const int b = int(random.bounded(graph.PersonCount()));
        if (state.range(1) == 0) {
            chains += double(FindConnectionPaths(graph, a, b, graph.Owner).Chains.size());
        } else {
            const TAnalysisGraph now(*model);
            chains += double(FindConnectionPaths(now, a, b, now.Owner).Chains.size());
        }
    }
    Count(state, graph);
    state.counters["chains"] = chains / double(state.iterations());
}

// The layout for large networks from the snapshot on.
void BM_LargeLayout(benchmark::State& state)
{
    const auto model = PersonalNetwork(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TLargeLayout(TLargeLayout::TInput(*model)).Canvas.width());
    Count(state, TAnalysisGraph(*model));
}

// Our measures and circles against python-igraph's on the same network, taking turns, so that
// both meet the same load on the machine. The time shown is ours; the counters give both.
void BM_AgainstPythonIgraph(benchmark::State& state)
{
    const TAnalysisGraph graph(*PersonalNetwork(int(state.range(0))));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("network.txt"));
    if (!WriteTies(graph, file)) {
        state.SkipWithError("cannot write the network for python-igraph");
        return;
    }
    RunAgainstPython(state, QStringLiteral(CW_ANALYSIS_BENCH_SCRIPT), {file}, [&graph] {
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
BENCHMARK(BM_OwnersPart)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paths)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeLayout)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgainstPythonIgraph)->Arg(1000)->Arg(10000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
