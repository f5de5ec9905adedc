// One step of the spring layout on random connected networks with three links a person, up to
// 10,000 persons, averaged over the 300 steps of a run (the processor time of both its threads);
// a whole run of circlewright-tool's layout on 1,000 persons with twice as many links, loading
// and saving included; and the personal map, computed once per run before the first step: its
// planning (snapshot, geometry and the places by person) must stay under 50 ms at 3,000 persons.
#include "LayoutGraph.h"

#include "analysis/TAnalysisGraph.h"
#include "analysis/TPersonalMap.h"
#include "layout/TMapOrganizer.h"
#include "layout/TSpringEmbeddingOrganizer.h"
#include "settings/GraphFile.h"
#include "settings/TEgoNetDisplaySettings.h"
#include "view/TEgoNetGraphDisplay.h"
#include "view/TGraphDocument.h"
#include "view/TMapRings.h"

#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

// Connected: each person links to one before it, then random pairs make up the rest.
void BuildNetwork(TEgoNetModel& model, int persons, int linksPerPerson)
{
    QRandomGenerator random(17);
    for (int i = 0; i < persons; ++i) {
        TOrganizedNode* node =
            model.NewNode(QPoint(15 + random.bounded(kWidth - 65), 15 + random.bounded(kHeight - 30)), QString());
        if (i > 0)
            model.NewLink(node, model.GetNode(random.bounded(i)), QString(), QString());
    }
    for (int k = persons - 1; k < linksPerPerson * persons; ++k) {
        TOrganizedNode* a = model.GetNode(random.bounded(persons));
        TOrganizedNode* b = model.GetNode(random.bounded(persons));
        if (a != b)
            model.NewLink(a, b, QString(), QString());
    }
}

void BM_SpringStep(benchmark::State& state)
{
    TEgoNetGraphDisplay view;
    view.resize(kWidth, kHeight);
    BuildNetwork(view.Model(), int(state.range(0)), 3);
    TSpringEmbeddingOrganizer& organizer = *view.SpringOrganizer();
    organizer.Prepare();
    for (auto _ : state) {
        // Stay clear of the step that asks about dense graphs and of the end of the run.
        if (organizer.StepCount >= 300) {
            state.PauseTiming();
            organizer.Prepare();
            organizer.Step();
            organizer.Step();
            organizer.Step();
            organizer.StepCount = 3;
            state.ResumeTiming();
        }
        organizer.Step();
    }
    state.counters["persons"] = double(view.Model().NodeCount());
    state.counters["links"] = double(view.Model().ShownLinkCount());
}
BENCHMARK(BM_SpringStep)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Iterations(300)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A personal network: the first person knows a third of the others, with four link types,
// strengths from 0 to 1 and a "city" of ten values; everybody has three links.
void BuildPersonalNetwork(TEgoNetModel& model, int persons)
{
    BuildNetwork(model, persons, 3);
    QRandomGenerator random(23);
    const QStringList types{"family", "friend", "work", "club"};
    TOrganizedNode* ego = model.GetNode(0);
    for (int i = 1; i < persons; i += 3)
        model.NewLink(ego, model.GetNode(i), QString(), QString());
    for (TEgoNetEdge* link : model.Links()) {
        link->SetTypeName(types[random.bounded(4)]);
        link->Attributes.AddAttribute(TEgoNetEdge::StrengthAttribute, QString::number(random.bounded(11) / 10.0));
    }
    for (TOrganizedNode* node : model.Nodes())
        node->Attributes.AddAttribute(QStringLiteral("city"), QStringLiteral("City %1").arg(random.bounded(10)));
}

// What the program computes when a map run starts: the snapshot, the geometry and the places.
void BM_PersonalMapPlan(benchmark::State& state)
{
    TEgoNetGraphDisplay view;
    view.resize(kWidth, kHeight);
    BuildPersonalNetwork(view.Model(), int(state.range(0)));
    TGraphDocument document(view);
    TMapOrganizer& organizer =
        document.PreparePersonalMap(view.Model().GetNode(0), state.range(1) ? QStringLiteral("city") : QString(), false);
    for (auto _ : state)
        organizer.Prepare();
    state.counters["persons"] = double(view.Model().NodeCount());
    state.counters["links"] = double(view.Model().LinkCount());
}
BENCHMARK(BM_PersonalMapPlan)
    ->Args({1000, 0})
    ->Args({3000, 0})
    ->Args({3000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);

// Painting the map of 3,000 persons with its rings and sector names behind it (1), and without (0).
void BM_PaintPersonalMap(benchmark::State& state)
{
    TEgoNetGraphDisplay view;
    view.resize(kWidth, kHeight);
    BuildPersonalNetwork(view.Model(), 3000);
    TGraphDocument document(view);
    document.PreparePersonalMap(view.Model().GetNode(0), QString(), false);
    QEventLoop loop;
    view.OnOrganizeDone = [&](QObject*) {
        document.LayoutDone();
        loop.quit();
    };
    document.StartLayout();
    loop.exec();
    if (state.range(0) == 0)
        view.MapRings().Clear();
    QImage image(view.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter canvas(&image);
        view.Paint(canvas, view.rect());
    }
    state.counters["rings"] = view.MapRings().Placement(view.Model()).has_value() ? 1 : 0;
}
BENCHMARK(BM_PaintPersonalMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The geometry alone, on a snapshot taken beforehand.
void BM_PersonalMapGeometry(benchmark::State& state)
{
    TEgoNetModel model;
    BuildPersonalNetwork(model, int(state.range(0)));
    const TAnalysisGraph graph(model);
    TPersonalMap::TOptions options;
    options.Centre = QPointF(kWidth / 2, kHeight / 2);
    options.MaxRadius = kHeight / 2 - 40;
    for (auto _ : state)
        benchmark::DoNotOptimize(TPersonalMap(graph, 0, options).Outer);
}
BENCHMARK(BM_PersonalMapGeometry)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_ToolLayoutRun(benchmark::State& state)
{
    QTemporaryDir dir;
    TEgoNetModel model;
    BuildNetwork(model, 1000, 2);
    const QString in = dir.filePath("in.eng");
    WriteGraphFile(in, {}, TEgoNetDisplaySettings(), model);
    TLayoutOptions options;
    options.Input = in;
    options.Output = dir.filePath("out.eng");
    options.Seed = 1;
    int steps = 0;
    for (auto _ : state)
        steps = LayoutGraphFile(options);
    state.counters["steps"] = steps;
}
BENCHMARK(BM_ToolLayoutRun)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
