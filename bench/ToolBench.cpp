// circlewright-tool's dump and build of networks with three links a person and a picture each
// (the built-in ball a new person gets), from the graph file to the JSON form and back.
#include "GraphJson.h"

#include "model/TEgoNetModel.h"
#include "settings/GraphFile.h"
#include "settings/TEgoNetDisplaySettings.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A graph file of the given persons, and its JSON form beside it.
struct TToolFiles
{
    explicit TToolFiles(int persons)
    {
        TEgoNetModel model;
        QRandomGenerator random(5);
        for (int i = 0; i < persons; ++i)
            model.NewNode(QPoint(random.bounded(3000), random.bounded(2000)), QStringLiteral("Person %1").arg(i));
        for (int k = 0; k < 3 * persons; ++k) {
            TOrganizedNode* a = model.GetNode(random.bounded(persons));
            TOrganizedNode* b = model.GetNode(random.bounded(persons));
            if (a != b)
                model.NewLink(a, b, QString(), QString());
        }
        const TGraphHeader header;
        const TEgoNetDisplaySettings settings;
        WriteGraphFile(Graph, header, settings, model);
        QFile json(Json);
        if (!json.open(QIODevice::WriteOnly) || json.write(DumpGraphFile(Graph)) < 0)
            throw std::runtime_error("cannot write the JSON form");
    }

    QTemporaryDir Dir;
    QString Graph = Dir.filePath(QStringLiteral("network.eng"));
    QString Json = Dir.filePath(QStringLiteral("network.json"));
};

void BM_Dump(benchmark::State& state)
{
    const TToolFiles files(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DumpGraphFile(files.Graph).size());
}

void BM_Build(benchmark::State& state)
{
    const TToolFiles files(int(state.range(0)));
    const QString built = files.Dir.filePath(QStringLiteral("built.eng"));
    for (auto _ : state)
        BuildGraphFile(files.Json, built);
}

} // namespace

BENCHMARK(BM_Dump)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
