// Painting and hit testing at the sizes the view must stay smooth at: a 1600 x 1000 view of
// persons with two or three times as many links, labels on, painted through its own paint routine.
// A frame at 60 Hz has 16.7 ms. BM_PlainPainter is the yardstick: the same number of figures drawn
// with nothing but QPainter, so that a figure can be judged on another machine.
#include "ViewBenchSupport.h"

#include "looks/LegendContent.h"
#include "looks/TLookMapping.h"
#include "view/TEgoNetGraphEx.h"
#include "view/TSceneKey.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

void Paint(QImage& image, TEgoNetGraphDisplay& view)
{
    QPainter painter(&image);
    view.Paint(painter, image.rect());
}

void SetCounts(benchmark::State& state, const TEgoNetModel& model)
{
    state.counters["persons"] = double(model.NodeCount());
    state.counters["links"] = double(model.ShownLinkCount());
}

// Repaints of an unchanged network, as when the selection changes or the pointer hovers.
void BM_Paint(benchmark::State& state)
{
    auto view = BuildView(int(state.range(0)));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    Paint(image, *view);
    for (auto _ : state)
        Paint(image, *view);
    SetCounts(state, view->Model());
}
BENCHMARK(BM_Paint)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Repaints of the screen through the view's paint event. change 0: nothing changed (a tooltip gone,
// a window moved away), the picture kept from before; 1: a selection change, the picture painted
// again where the person lies; 2: every person moved, as in an animated layout, painted straight
// on. typelabels as for BM_PaintMoving.
void BM_Repaint(benchmark::State& state)
{
    auto view = BuildView(int(state.range(0)));
    view->SetShowEdgeType(state.range(2) != 0);
    view->show();
    QCoreApplication::processEvents();
    const int64_t change = state.range(1);
    TEgoNetModel& model = view->Model();
    QRandomGenerator random(11);
    view->repaint();
    view->repaint();
    for (auto _ : state) {
        if (change == 1) {
            model.GetNode(0)->SetSelected(!model.GetNode(0)->Selected());
        } else if (change == 2) {
            state.PauseTiming();
            for (TEgoNetNode* node : model.Nodes())
                node->Position += QPoint(random.bounded(-2, 3), random.bounded(-2, 3));
            for (TEgoNetEdge* link : model.ShownLinks())
                link->UpdateMidPoint(link->Offset);
            state.ResumeTiming();
        }
        view->repaint();
    }
    SetCounts(state, model);
    state.counters["copied"] = view->RepaintCopied();
    state.counters["inplace"] = view->RepaintDamaged();
}
BENCHMARK(BM_Repaint)
    ->ArgNames({"persons", "change", "typelabels"})
    ->ArgsProduct({{10000}, {0, 1, 2}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

// What telling whether the kept picture still holds costs: the fingerprint of the whole network.
void BM_SceneKey(benchmark::State& state)
{
    auto view = BuildView(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TSceneKey::Of(*view));
    SetCounts(state, view->Model());
}
BENCHMARK(BM_SceneKey)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every person moves a little before each paint, as during an animated layout: no curve's label
// point is known yet. typelabels 1: every link labelled with its type, as the other benchmarks
// paint; 0: the program's own looks, which show no link labels.
void BM_PaintMoving(benchmark::State& state)
{
    auto view = BuildView(int(state.range(0)));
    view->SetShowEdgeType(state.range(1) != 0);
    TEgoNetModel* model = &view->Model();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(11);
    for (auto _ : state) {
        state.PauseTiming();
        for (TEgoNetNode* node : model->Nodes())
            node->Position += QPoint(random.bounded(-2, 3), random.bounded(-2, 3));
        for (TEgoNetEdge* link : model->ShownLinks())
            link->UpdateMidPoint(link->Offset);
        state.ResumeTiming();
        Paint(image, *view);
    }
    SetCounts(state, *model);
}
BENCHMARK(BM_PaintMoving)
    ->ArgNames({"persons", "typelabels"})
    ->ArgsProduct({{100, 1000, 3000, 10000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

// Zoomed in four times, the view scrolled to its middle: a sixteenth of the network is in sight,
// and painting it must not cost what painting the whole does.
void BM_PaintZoomedIn(benchmark::State& state)
{
    auto view = BuildView(int(state.range(0)));
    view->resize(4 * kWidth, 4 * kHeight);
    view->Model().ScaleAll(4);
    const QRect visible(QPoint(3 * kWidth / 2, 3 * kHeight / 2), QSize(kWidth, kHeight));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&] {
        QPainter painter(&image);
        view->PaintArea(painter, visible);
    };
    paint();
    for (auto _ : state)
        paint();
    SetCounts(state, view->Model());
}
BENCHMARK(BM_PaintZoomedIn)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The screen's paint event with the picture magnified (View > Magnify) in a window of the view's
// size, scrolled to its middle: a quarter of the network in sight at 200%, two fifths at 150%,
// painted anew on each repaint (a magnified screen keeps no picture). percent 100 is the same
// window unmagnified, repainting a picture it keeps.
void BM_RepaintMagnified(benchmark::State& state)
{
    TEgoNetGraphEx host;
    host.resize(kWidth, kHeight);
    FillView(&host.Graph(), int(state.range(0)));
    host.FitGraphToClient();
    host.show();
    QCoreApplication::processEvents();
    host.Magnify(double(state.range(1)) / 100);
    QCoreApplication::processEvents();
    TEgoNetGraphDisplay& view = host.Graph();
    view.repaint();
    for (auto _ : state)
        view.repaint();
    SetCounts(state, view.Model());
}
BENCHMARK(BM_RepaintMagnified)
    ->ArgNames({"persons", "percent"})
    ->ArgsProduct({{3000, 10000}, {100, 150, 200}})
    ->Unit(benchmark::kMillisecond);

// The yardstick: each link a line with its type as text at its middle, each person an ellipse of
// its size with its label as text, drawn onto an image of the same size by a plain QPainter with
// the pen and brush set once.
void BM_PlainPainter(benchmark::State& state)
{
    auto view = BuildView(int(state.range(0)));
    const TEgoNetModel& model = view->Model();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.setPen(Qt::black);
        for (const TEgoNetEdge* link : model.ShownLinks()) {
            painter.drawLine(link->Source->Position, link->Target->Position);
            painter.drawText(link->MidPoint, link->TypeName());
        }
        painter.setBrush(Qt::yellow);
        for (const TEgoNetNode* node : model.Nodes()) {
            const int half = node->Size / 2;
            painter.drawEllipse(QRect(node->Position - QPoint(half, half), QSize(node->Size, node->Size)));
            painter.drawText(node->Position + QPoint(half + 3, 4), node->Caption());
        }
    }
    SetCounts(state, model);
}
BENCHMARK(BM_PlainPainter)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One pointer position against every person, topmost first, as a click does.
void BM_HitTestNodes(benchmark::State& state)
{
    auto view = BuildView(int(state.range(0)));
    TEgoNetModel* model = &view->Model();
    TEgoNetNodeDrawer& nodes = view->NodeDrawer();
    QRandomGenerator random(3);
    int hits = 0;
    for (auto _ : state) {
        const QPoint point(random.bounded(kWidth), random.bounded(kHeight));
        for (qsizetype i = model->NodeCount() - 1; i >= 0; --i)
            if (nodes.HitTestNode(*model->GetNode(int(i)), *view, point).Hit) {
                ++hits;
                break;
            }
    }
    state.counters["hit%"] = benchmark::Counter(100.0 * hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HitTestNodes)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

// One pointer position against every link with its label, after a paint has placed the labels.
void BM_HitTestLinks(benchmark::State& state)
{
    auto view = BuildView(int(state.range(0)));
    TEgoNetModel* model = &view->Model();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    Paint(image, *view);
    TEgoNetEdgeDrawer& links = view->EdgeDrawer();
    QRandomGenerator random(5);
    int hits = 0;
    for (auto _ : state) {
        const QPoint point(random.bounded(kWidth), random.bounded(kHeight));
        for (TEgoNetEdge* link : model->ShownLinks()) {
            const QString label = TEgoNetEdgeDrawer::LinkLabelText(*link, true, false, false);
            if (links.HitTestLink(*link, *view, point, label).Hit) {
                ++hits;
                break;
            }
        }
    }
    state.counters["hit%"] = benchmark::Counter(100.0 * hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HitTestLinks)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The view's persons coloured and shaped by kind of work and sized by age, as the legend's
// benchmarks paint them.
std::unique_ptr<TEgoNetGraphDisplay> ViewWithLooks(int persons)
{
    auto view = BuildView(persons);
    TEgoNetModel& model = view->Model();
    const QStringList kinds{"family", "friend", "work", "school", "club", "neighbour"};
    for (int i = 0; i < model.NodeCount(); ++i) {
        model.GetNode(i)->Attributes.AddAttribute("kind", kinds[i % kinds.size()]);
        model.GetNode(i)->Attributes.AddAttribute("age", QString::number(18 + i % 60));
    }
    for (const TLookKind kind : {TLookKind::Colour, TLookKind::Shape})
        TLookMapping(model, kind, "kind").Apply(model, view->Settings());
    TLookMapping(model, TLookKind::Size, "age").Apply(model, view->Settings());
    return view;
}

// The same repaints with the legend shown and without, the persons coloured and shaped by kind of
// work and sized by age: what the legend adds to a frame, its content being kept between paints.
void BM_PaintLegend(benchmark::State& state)
{
    auto view = ViewWithLooks(int(state.range(0)));
    TEgoNetModel& model = view->Model();
    view->Legend().Shown = state.range(1) != 0;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    Paint(image, *view);
    for (auto _ : state)
        Paint(image, *view);
    SetCounts(state, model);
    state.counters["legend"] = double(state.range(1));
}
BENCHMARK(BM_PaintLegend)->ArgsProduct({{1000, 3000}, {0, 1}})->Unit(benchmark::kMillisecond);

// What the legend alone adds to a repaint: placing it clear of the persons and painting it. The
// whole frame's time varies by more than that from run to run.
void BM_LegendOnly(benchmark::State& state)
{
    auto view = ViewWithLooks(int(state.range(0)));
    TEgoNetModel& model = view->Model();
    TLegend& legend = view->Legend();
    legend.Shown = true;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    legend.Paint(painter, model);
    for (auto _ : state)
        benchmark::DoNotOptimize(legend.Paint(painter, model));
    SetCounts(state, model);
}
BENCHMARK(BM_LegendOnly)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Reading the legend from the network again, as after each edit.
void BM_DeriveLegend(benchmark::State& state)
{
    auto view = BuildView(int(state.range(0)));
    TEgoNetModel& model = view->Model();
    for (int i = 0; i < model.NodeCount(); ++i)
        model.GetNode(i)->Attributes.AddAttribute("kind", QString::number(i % 6));
    TLookMapping(model, TLookKind::Colour, "kind").Apply(model, view->Settings());
    for (auto _ : state)
        benchmark::DoNotOptimize(DeriveLegend(model));
    SetCounts(state, model);
}
BENCHMARK(BM_DeriveLegend)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace
