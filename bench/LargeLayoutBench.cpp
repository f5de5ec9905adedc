// Graph > Layout > Layout for Large Networks in the program's window, from the menu item to the
// persons at their places (the snapshot, igraph's layout on a worker thread, the fitting, the
// animated move and its undo step), on personal networks of 1,000 to 10,000 persons, against
// python-igraph making the same layout call alone (layout_igraph.py beside this file), in turns so
// that both meet the same load on the machine. The counters also give the snapshot and the layout
// of our own alone, so that the rest is what the window adds.
#include "AgainstPython.h"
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
        window.reset();
        SetSettingsDirectory(QString());
        return;
    }
    auto* command = window->findChild<QAction*>(QStringLiteral("LargeLayout1"));
    const TEgoNetGraphDisplay& view = window->G().Graph();
    RunAgainstPython(state, QStringLiteral(CW_LAYOUT_BENCH_SCRIPT), {ties}, [&] {
        command->trigger();
        while (view.Organizer() && view.Organizer()->Running())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
    });
    state.counters["persons"] = double(network->NodeCount());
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
