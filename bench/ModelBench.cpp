// The model at the size the program must stay fast at: 10,000 persons and 30,000 links.
#include "foundation/TNumericVector.h"
#include "foundation/ValueReader.h"
#include "foundation/ValueWriter.h"
#include "model/Records.h"
#include "model/TEgoNetModel.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Shared by every benchmark. BM_ReadRecords reads back exactly this many node records and then
// this many link records from bytes that WriteAll wrote for a network built with these counts.
constexpr int kPersons = 10000;
constexpr int kLinks = 30000;

// A random network with a few attributes per person, not every person having every name, so
// that normalising has work to do.
std::unique_ptr<TEgoNetModel> BuildNetwork(int persons, int links)
{
    // The fixed seed makes every call build the same network, so each benchmark and each run times
    // the same data.
    QRandomGenerator random(42);
    auto model = std::make_unique<TEgoNetModel>();
    const QStringList cities{"Rome", "Oslo", "Lima", "Kyiv", "Pune"};
    for (int i = 0; i < persons; ++i) {
        TOrganizedNode* node = model->NewNode(QPoint(random.bounded(2000), random.bounded(2000)),
                                                 QString("Person %1").arg(i));
        // Ages fall in 18..77. With 10,000 persons, i % 3 == 0 gives 3,334 of them a city, and i %
        // 7 == 0 gives 1,429 of them a school.
        node->Attributes.AddAttribute("age", QString::number(18 + random.bounded(60)));
        if (i % 3 == 0)
            node->Attributes.AddAttribute("city", cities[random.bounded(int(cities.size()))]);
        if (i % 7 == 0)
            node->Attributes.AddAttribute("school", QString("School %1").arg(random.bounded(40)));
    }
    const QStringList types{"friend", "family", "work"};
    for (int i = 0; i < links; ++i) {
        // The random sequence continues from the person loop. The two ends are drawn
        // independently, so a pair can repeat, or both ends can be the same person.
        TEgoNetEdge* link = model->NewLink(model->GetNode(random.bounded(persons)), model->GetNode(random.bounded(persons)),
                                           types[random.bounded(int(types.size()))], QString());
        // Strength is one of 0.0, 0.1, ..., 0.9.
        link->Attributes.AddAttribute("strength", QString::number(random.bounded(10) / 10.0));
    }
    return model;
}

QByteArray WriteAll(const TEgoNetModel& model)
{
    // The whole output stays in memory, so the benchmark times serialising and no disk access.
    // Every node record comes before any link record, the order in which BM_ReadRecords reads them
    // back.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ValueWriter writer(buffer);
    for (const TOrganizedNode* node : model.Nodes())
        WriteNodeRecord(*node, writer);
    for (const TEgoNetEdge* link : model.Links())
        WriteLinkRecord(*link, writer);
    writer.Finish();
    return bytes;
}

void BM_BuildNetwork(benchmark::State& state)
{
    // The unique_ptr is a temporary, so each timed iteration covers both building and destroying
    // the whole network.
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildNetwork(kPersons, kLinks));
}
BENCHMARK(BM_BuildNetwork)->Unit(benchmark::kMillisecond);

void BM_NormalizeAttributes(benchmark::State& state)
{
    for (auto _ : state) {
        // Building is left out of the timing. A fresh network each iteration means every timed
        // normalisation starts from the same unnormalised state.
        state.PauseTiming();
        auto model = BuildNetwork(kPersons, kLinks);
        state.ResumeTiming();
        model->NormalizeNodeAttrs();
        model->NormalizeLinkAttrs();
    }
}
BENCHMARK(BM_NormalizeAttributes)->Unit(benchmark::kMillisecond);

void BM_WriteRecords(benchmark::State& state)
{
    // The network is built and normalised once outside the loop, so only WriteAll is timed. The
    // size of the last output is reported as the "bytes" counter.
    auto model = BuildNetwork(kPersons, kLinks);
    model->NormalizeNodeAttrs();
    qint64 size = 0;
    for (auto _ : state)
        size = WriteAll(*model).size();
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_WriteRecords)->Unit(benchmark::kMillisecond);

void BM_ReadRecords(benchmark::State& state)
{
    auto model = BuildNetwork(kPersons, kLinks);
    model->NormalizeNodeAttrs();
    QByteArray bytes = WriteAll(*model);
    for (auto _ : state) {
        // The same byte array is reopened for each iteration, so every pass reads from the start.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        ValueReader reader(buffer);
        std::vector<std::unique_ptr<TOrganizedNode>> nodes;
        std::vector<std::unique_ptr<TEgoNetEdge>> links;
        for (int i = 0; i < kPersons; ++i) {
            nodes.push_back(std::make_unique<TOrganizedNode>());
            ReadNodeRecord(*nodes.back(), reader);
        }
        // The same two strings are reused for every link record.
        QString source, target;
        for (int i = 0; i < kLinks; ++i) {
            links.push_back(std::make_unique<TEgoNetEdge>());
            ReadLinkRecord(*links.back(), reader, source, target);
        }
        benchmark::DoNotOptimize(links.size());
    }
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond);

void BM_NextNodeName(benchmark::State& state)
{
    // The network has no links, because only the persons matter when choosing the next name.
    auto model = BuildNetwork(kPersons, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(model->NextNodeName());
}
BENCHMARK(BM_NextNodeName)->Unit(benchmark::kMillisecond);

void BM_AttributeValues(benchmark::State& state)
{
    auto model = BuildNetwork(kPersons, kLinks);
    model->NormalizeNodeAttrs();
    // The same list is passed to both calls on each pass.
    QStringList values;
    for (auto _ : state) {
        model->NodeAttrValues("age", values, false);
        model->NodeAttrValues("city", values, false);
    }
}
BENCHMARK(BM_AttributeValues)->Unit(benchmark::kMillisecond);

void BM_DeleteTenPercentOfPersons(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto model = BuildNetwork(kPersons, kLinks);
        state.ResumeTiming();
        for (int i = 0; i < kPersons / 10; ++i)
            model->DeleteNode(model->GetNode(model->NodeCount() - 1));
    }
}
// The benchmark is fixed at one iteration because each iteration rebuilds the whole network
// outside the timing.
BENCHMARK(BM_DeleteTenPercentOfPersons)->Unit(benchmark::kMillisecond)->Iterations(1);

// Connect All of the persons checked, as few as a user checks by hand: the links there were must
// be known without a table of every pair of persons (400 MB at 10,000).
void BM_ConnectTenPersons(benchmark::State& state)
{
    TIntVector ten;
    // The ten persons are those at indices 0, 1000, 2000 … 9000, spread across the whole network.
    for (int i = 0; i < 10; ++i)
        ten.Append(i * (kPersons / 10));
    for (auto _ : state) {
        state.PauseTiming();
        auto model = BuildNetwork(kPersons, kLinks);
        state.ResumeTiming();
        model->ConnectAll(&ten, false);
    }
}
BENCHMARK(BM_ConnectTenPersons)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // This must be set before the QGuiApplication is constructed, so that the application starts
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // This runs after Qt has been given argc and argv, and it consumes the benchmark's own
    // command-line flags.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
