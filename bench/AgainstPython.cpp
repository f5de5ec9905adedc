/*
 * Times one call of ours and one run of a python3 script in turn within each benchmark iteration,
 * so both meet the same load on the machine. Our seconds come from a clock and from getrusage over
 * this process and the children it has waited for. The script's seconds are read from the JSON it
 * prints. After the loop, per-iteration averages and ratios go into the state's counters.
 */
#include "AgainstPython.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <sys/resource.h>

namespace {

// The processor time of this process and of the children it has waited for: the measures
// share their work with a child process.
double ProcessorSeconds()
{
    double seconds = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        // Seconds and microseconds are summed separately over user and system time; e.g. 1 s
        // 500000 µs user and 0 s 250000 µs system give 1 + 0.75 = 1.75.
        seconds += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return seconds;
}

} // namespace

void RunAgainstPython(benchmark::State& state, const QString& script, const QStringList& arguments,
                      const std::function<void()>& ours)
{
    double oursClock = 0;
    double oursCpu = 0;
    double python = 0;
    double pythonCpu = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpu = ProcessorSeconds();
        ours();
        // Only the difference counts, so processor time that earlier python children already added
        // under RUSAGE_CHILDREN cancels out.
        oursCpu += ProcessorSeconds() - cpu;
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        oursClock += seconds;
        state.SetIterationTime(seconds);

        QProcess peer;
        peer.start(QStringLiteral("/usr/bin/python3"), QStringList{script} + arguments);
        // Waits with no timeout; a start failure or a nonzero exit code ends the run with the
        // script's standard error in the message.
        if (!peer.waitForFinished(-1) || peer.exitCode() != 0) {
            state.SkipWithError((script + " failed: " + peer.readAllStandardError()).toUtf8().constData());
            return;
        }
        const QJsonObject times = QJsonDocument::fromJson(peer.readAllStandardOutput()).object();
        python += times["total"].toDouble();
        pythonCpu += times["cpu"].toDouble();
    }
    const auto iterations = double(state.iterations());
    state.counters["ours_s"] = oursClock / iterations;
    state.counters["python_s"] = python / iterations;
    // Ratios are taken from the sums, since the iteration count cancels; e.g. 0.3 s ours against
    // 0.6 s python over 3 iterations gives 0.5.
    state.counters["ratio"] = oursClock / python;
    // Processor time, which the other work on the machine disturbs less than the clock.
    state.counters["ours_cpu_s"] = oursCpu / iterations;
    state.counters["python_cpu_s"] = pythonCpu / iterations;
    state.counters["cpu_ratio"] = oursCpu / pythonCpu;
}
