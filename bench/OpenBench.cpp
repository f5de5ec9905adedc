// Opening a network in the program's window, until it answers input: the file read on a worker
// thread, the four pages filled, the graph painted. The pages and the first paint are also timed
// alone, since they hold the window while they run.
#include "app/SettingsFiles.h"
#include "app/mainwindow/TfrmMain.h"
#include "app/pages/TfrmPageAttributes.h"
#include "app/pages/TfrmPageConnections.h"
#include "app/pages/TfrmPageDisplay.h"
#include "app/pages/TfrmPagePersons.h"
#include "foundation/UserDialogs.h"
#include "protect/ProtectedGraphFile.h"
#include "protect/TProtection.h"
#include "settings/GraphFile.h"
#include "view/TEgoNetGraphEx.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// A file of persons with the personal details and three links each, written once per size.
QString NetworkFile(int persons)
{
    static QTemporaryDir folder;
    static std::map<int, QString> files;
    if (const auto found = files.find(persons); found != files.end())
        return found->second;
    TEgoNetModel model;
    QRandomGenerator random(7);
    const QStringList cities{"Rome", "Oslo", "Lima", "Kyiv", "Pune"};
    for (int i = 0; i < persons; ++i) {
        TOrganizedNode* person = model.NewNode(QPoint(random.bounded(3000), random.bounded(2000)),
                                               QString("Person%1 Berg").arg(i));
        person->Attributes.AddAttribute("name_first", QString("Person%1").arg(i));
        person->Attributes.AddAttribute("name_last", "Berg");
        person->Attributes.AddAttribute("city", cities[random.bounded(int(cities.size()))]);
    }
    const QStringList types{"friend", "family", "work"};
    for (int i = 0; i < 3 * persons; ++i)
        model.NewLink(model.GetNode(random.bounded(persons)), model.GetNode(random.bounded(persons)),
                      types[random.bounded(int(types.size()))], QString());
    TEgoNetDisplaySettings settings;
    const QString path = QDir(folder.path()).filePath(QString("net%1.eng").arg(persons));
    WriteGraphFile(path, TGraphHeader{}, settings, model);
    // The same network protected by the password "bench", with the program's own key parameters.
    const auto key = TProtection::Create(TSecret::CopyOf("bench"));
    WriteStoredGraph(path + "x", TGraphHeader{}, settings, model, key.get());
    return files[persons] = path;
}

// Answers every password question with "bench".
class TBenchPassword final : public IUserDialogs
{
public:
    TBenchPassword() : FPrevious(SetUserDialogs(this)) {}
    ~TBenchPassword() override { SetUserDialogs(FPrevious); }
    int Ask(const QString&, TMessageKind, const QStringList&) override { return Closed; }
    void Show(const QString&, TMessageKind) override {}
    bool AskPassword(const TPasswordQuestion&, const TPasswordTaker& take) override
    {
        take(QByteArrayView("bench"));
        return true;
    }

private:
    IUserDialogs* FPrevious;
};

// The process's resident memory now, in megabytes.
double ResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

struct TWindow
{
    TWindow()
    {
        SetSettingsDirectory(Settings.path());
        Window = std::make_unique<TfrmMain>();
        Window->resize(1366, 768);
        Window->show();
        QCoreApplication::processEvents();
    }
    ~TWindow()
    {
        Window.reset();
        SetSettingsDirectory(QString());
    }
    QTemporaryDir Settings;
    std::unique_ptr<TfrmMain> Window;
};

// Opens the file in a window, over and over, until the window answers.
void OpenInWindow(benchmark::State& state, const QString& path)
{
    TWindow window;
    for (auto _ : state) {
        if (!window.Window->OpenGraphFile(path))
            state.SkipWithError("the network did not open");
        window.Window->G().Graph().repaint();
        QCoreApplication::processEvents();
    }
    state.counters["resident_mb"] = ResidentMegabytes();
}

void BM_OpenInWindow(benchmark::State& state)
{
    OpenInWindow(state, NetworkFile(int(state.range(0))));
}
BENCHMARK(BM_OpenInWindow)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same network protected by a password, from the password typed to the window answering:
// the key derived (Argon2id at the program's parameters), the file decrypted and opened.
void BM_OpenProtectedInWindow(benchmark::State& state)
{
    TBenchPassword password;
    OpenInWindow(state, NetworkFile(int(state.range(0))) + "x");
}
BENCHMARK(BM_OpenProtectedInWindow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The key derivation alone, which every open of a protected file and every new password costs.
void BM_DeriveKey(benchmark::State& state)
{
    const TSecret password = TSecret::CopyOf("bench");
    for (auto _ : state)
        benchmark::DoNotOptimize(TProtection::Create(password));
}
BENCHMARK(BM_DeriveKey)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each page filled for the network opened, as InitPages does it.
void BM_FillPages(benchmark::State& state)
{
    TWindow window;
    window.Window->OpenGraphFile(NetworkFile(int(state.range(0))));
    TfrmMain& main = *window.Window;
    TEgoNetGraphEx* host = &main.G();
    const auto timed = [&](const char* name, const std::function<void()>& fill) {
        const auto begin = std::chrono::steady_clock::now();
        fill();
        state.counters[name] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    };
    for (auto _ : state) {
        timed("persons_ms", [&] { main.PagePersons().AttachGraph(host); });
        timed("links_ms", [&] { main.PageConnections().AttachGraph(host); });
        timed("attributes_ms", [&] { main.PageAttributes().AttachGraph(host); });
        timed("display_ms", [&] { main.PageDisplay().AttachGraph(host); });
    }
}
BENCHMARK(BM_FillPages)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FirstPaint(benchmark::State& state)
{
    TWindow window;
    window.Window->OpenGraphFile(NetworkFile(int(state.range(0))));
    for (auto _ : state)
        window.Window->G().Graph().repaint();
}
BENCHMARK(BM_FirstPaint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
