#include "AnalysisBenchSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int kLinksPerPerson = 3;

} // namespace

std::unique_ptr<TEgoNetModel> PersonalNetwork(int persons)
{
    auto model = std::make_unique<TEgoNetModel>();
    QRandomGenerator random(11);
    std::vector<int> circleStart;
    for (int i = 0; i < persons; ++i) {
        if (circleStart.empty() || i - circleStart.back() >= 20 + int(random.bounded(41)))
            circleStart.push_back(i);
        model->NewNode(QPoint(i % 100 * 20, i / 100 * 20), QStringLiteral("Person %1").arg(i));
    }
    circleStart.push_back(persons);
    const QStringList strengths{"0.2", "0.4", "0.5", "0.6", "0.8", "1"};
    for (int i = 0; i < kLinksPerPerson * persons; ++i) {
        const int a = int(random.bounded(persons));
        const auto next = std::upper_bound(circleStart.begin(), circleStart.end(), a);
        const int from = *(next - 1);
        const int b = random.bounded(5) < 4 ? from + int(random.bounded(*next - from)) : int(random.bounded(persons));
        TEgoNetEdge* link = model->NewLink(model->GetNode(a), model->GetNode(b), QStringLiteral("friend"), QString());
        link->Attributes.AddAttribute(TEgoNetEdge::StrengthAttribute, strengths[int(random.bounded(6))]);
    }
    return model;
}

bool WriteTies(const TAnalysisGraph& graph, const QString& file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(QStringLiteral("%1 %2\n").arg(graph.PersonCount()).arg(graph.Ties.size()).toLatin1());
    for (const TAnalysisGraph::TTie& tie : graph.Ties)
        out.write(QStringLiteral("%1 %2 %3\n").arg(tie.A).arg(tie.B).arg(tie.Strength, 0, 'g', 17).toLatin1());
    return out.flush();
}

namespace {

// The processor time of this process and of the children it has waited for: the measures share
// their work with a child process.
double ProcessorSeconds()
{
    double seconds = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        seconds += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return seconds;
}

} // namespace

void AgainstPythonIgraph(benchmark::State& state, const char* script, const QString& file,
                         const std::function<void()>& ours)
{
    double clock = 0;
    double processor = 0;
    double python = 0;
    double pythonProcessor = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpu = ProcessorSeconds();
        ours();
        processor += ProcessorSeconds() - cpu;
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        clock += seconds;
        state.SetIterationTime(seconds);

        QProcess run;
        run.start(QStringLiteral("/usr/bin/python3"), {QString::fromUtf8(script), file});
        if (!run.waitForFinished(-1) || run.exitCode() != 0) {
            state.SkipWithError((QByteArray(script) + " failed: " + run.readAllStandardError()).constData());
            return;
        }
        const QJsonObject times = QJsonDocument::fromJson(run.readAllStandardOutput()).object();
        python += times["total"].toDouble();
        pythonProcessor += times["cpu"].toDouble();
    }
    const double runs = double(state.iterations());
    state.counters["ours_s"] = clock / runs;
    state.counters["python_s"] = python / runs;
    state.counters["ratio"] = clock / python;
    // Processor time, which the other work on the machine disturbs less than the clock.
    state.counters["ours_cpu_s"] = processor / runs;
    state.counters["python_cpu_s"] = pythonProcessor / runs;
    state.counters["cpu_ratio"] = processor / pythonProcessor;
}
