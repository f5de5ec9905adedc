// The Persons page at the size the program must stay fast at: 10,000 persons, every one checked
// (group mode), and a value typed into the form for all of them. A user must never wait more than
// a second. Scrolling its grid of 10,000 rows a page at a time must keep up with the screen.
#include "app/pages/GroupEditing.h"
#include "app/pages/TfrmPagePersons.h"
#include "view/TEgoNetGraphEx.h"

#include "app/grids/TListGrid.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QRandomGenerator>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPersons = 10000;

void AddPersons(TEgoNetModel& model)
{
    QRandomGenerator random(13);
    for (int i = 0; i < kPersons; ++i) {
        TOrganizedNode* person = model.NewNode(QPoint(random.bounded(2000), random.bounded(2000)),
                                               QString("Person%1 Berg").arg(i));
        for (const QString& key : PersonalKeys())
            person->Attributes.AddAttribute(key, QString("%1 %2").arg(key).arg(random.bounded(50)));
    }
}

// A favourite typed for every person, stored as leaving the page stores it.
void BM_StoreTypedValueIntoAllPersons(benchmark::State& state)
{
    TEgoNetGraphEx host;
    TEgoNetModel& model = host.Graph().Model();
    AddPersons(model);
    TfrmPagePersons page;
    page.AttachGraph(&host);
    page.findChild<QToolButton*>("tbAll")->click();
    auto* movies = page.findChild<QLineEdit*>("edMovies");
    int round = 0;
    for (auto _ : state) {
        const QString typed = QString("Alien %1").arg(++round);
        movies->setText(typed);
        Q_EMIT movies->textEdited(typed);
        page.CommitEdits();
    }
    QString value;
    if (!model.GetNode(kPersons - 1)->Attributes.GetValue("movies", value) || value != QString("Alien %1").arg(round))
        state.SkipWithError("the typed value was not stored into every person");
    state.counters["persons"] = kPersons;
}
BENCHMARK(BM_StoreTypedValueIntoAllPersons)->Unit(benchmark::kMillisecond);

// One page down in the grid and its repaint, from the top to the bottom and round again.
void BM_ScrollGridAPage(benchmark::State& state)
{
    TEgoNetGraphEx host;
    AddPersons(host.Graph().Model());
    TfrmPagePersons page;
    page.resize(1000, 700);
    page.AttachGraph(&host);
    page.show();
    QCoreApplication::processEvents();
    QAbstractItemView& grid = page.Grid();
    QScrollBar& bar = *grid.verticalScrollBar();
    if (!grid.isVisible() || bar.maximum() == 0)
        state.SkipWithError("the grid is not shown");
    for (auto _ : state) {
        bar.setValue(bar.value() >= bar.maximum() ? 0 : bar.value() + bar.pageStep());
        grid.viewport()->repaint();
    }
    state.counters["rows"] = double(grid.model()->rowCount());
    state.counters["rows_shown"] = double(bar.pageStep());
}
BENCHMARK(BM_ScrollGridAPage)->Unit(benchmark::kMillisecond);

} // namespace
