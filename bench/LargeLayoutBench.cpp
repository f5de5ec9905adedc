// Graph > Layout > Layout for Large Networks in the program's window, from the menu item to the
// persons at their places (the snapshot, igraph's layout on a worker thread, the fitting, the
// animated move and its undo step), on personal networks of 1,000 to 10,000 persons, against
// python-igraph making the same layout call alone (layout_igraph.py beside this file), in turns so
// that both meet the same load on the machine. The counters also give the snapshot and the layout
// of our own alone, so that the rest is what the window adds.
#include "AnalysisBenchSupport.h"

#include "analysis/TLargeLayout.h"
#include "app/SettingsFiles.h"
#include "app/mainwindow/TfrmMain.h"
#include "settings/GraphFile.h"
#include "view/TEgoNetGraphEx.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

double SecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

void BM_LargeLayoutInWindow(benchmark::State& state)
{
    const auto network = PersonalNetwork(int(state.range(0)));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("network.eng"));
    const QString ties = dir.filePath(QStringLiteral("network.txt"));
    WriteGraphFile(file, TGraphHeader{}, TEgoNetDisplaySettings(), *network);
    if (!WriteTies(TAnalysisGraph(*network), ties)) {
        state.SkipWithError("cannot write the network for python-igraph");
        return;
    }
    SetSettingsDirectory(dir.path());
    auto window = std::make_unique<TfrmMain>();
    window->resize(1366, 768);
    window->show();
    QCoreApplication::processEvents();
    if (!window->OpenGraphFile(file)) {
        state.SkipWithError("the network did not open");
        return;
    }
    auto* command = window->findChild<QAction*>(QStringLiteral("LargeLayout1"));
    const TEgoNetGraphDisplay& view = window->G().Graph();
    double ours = 0;
    double oursCpu = 0;
    double python = 0;
    double pythonCpu = 0;
    for (auto _ : state) {
        const double cpu = ProcessorSeconds();
        const double seconds = SecondsOf([&] {
            command->trigger();
            while (view.Organizer() && view.Organizer()->Running())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::processEvents();
        });
        oursCpu += ProcessorSeconds() - cpu;
        ours += seconds;
        state.SetIterationTime(seconds);

        QString error;
        const QJsonObject times = RunPythonIgraph(CW_LAYOUT_BENCH_SCRIPT, ties, error);
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        python += times["total"].toDouble();
        pythonCpu += times["cpu"].toDouble();
    }
    const double runs = double(state.iterations());
    state.counters["persons"] = double(network->NodeCount());
    state.counters["ours_s"] = ours / runs;
    state.counters["igraph_s"] = python / runs;
    state.counters["ratio"] = ours / python;
    state.counters["ours_cpu_s"] = oursCpu / runs;
    state.counters["igraph_cpu_s"] = pythonCpu / runs;
    // The parts of ours that need no window.
    std::unique_ptr<TLargeLayout::TInput> input;
    state.counters["snapshot_s"] =
        SecondsOf([&] { input = std::make_unique<TLargeLayout::TInput>(window->G().Graph().Model()); });
    state.counters["layout_s"] = SecondsOf([&] { benchmark::DoNotOptimize(TLargeLayout(*input).Canvas.width()); });
    window.reset();
    SetSettingsDirectory(QString());
}

} // namespace

BENCHMARK(BM_LargeLayoutInWindow)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
