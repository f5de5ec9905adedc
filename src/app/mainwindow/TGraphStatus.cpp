/*
 * Keeps three permanent labels in the status bar: counts, selection and zoom. A 250 ms timer
 * refreshes them while the bar is visible, and passing messages are shown for five seconds. Update
 * walks every node, skipping groups, to count persons, the persons the view draws and the persons
 * selected. It counts drawn links among the shown ones and writes each label only when its text
 * has changed. OnUpdate then runs on every pass, whether the timer or a direct call started it.
 */
#include "app/mainwindow/TGraphStatus.h"

#include "foundation/Rounding.h"
#include "view/TEgoNetGraphEx.h"

#include <QLabel>
#include <QStatusBar>

#include <algorithm>

namespace {

// How often the figures follow the graph; reading them takes a few microseconds a thousand persons.
constexpr int kUpdateInterval = 250;
// Milliseconds that a message stays, in the unit showMessage takes.
constexpr int kMessageTime = 5000;

QString Counted(int count, const char* one, const char* many)
{
    // Example: 1 gives "1 person", while 0 or 3 give "0 persons" or "3 persons".
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

TGraphStatus::TGraphStatus(QStatusBar& bar, TEgoNetGraphEx& host)
    : FBar(bar)
    , FHost(host)
    , FCounts(new QLabel(&bar))
    , FSelection(new QLabel(&bar))
    , FZoom(new QLabel(&bar))
{
    FCounts->setObjectName(QStringLiteral("lbCounts"));
    FSelection->setObjectName(QStringLiteral("lbSelection"));
    FZoom->setObjectName(QStringLiteral("lbZoom"));
    bar.addPermanentWidget(FCounts);
    bar.addPermanentWidget(FSelection);
    bar.addPermanentWidget(FZoom);
    FTimer.setInterval(kUpdateInterval);
    // A hidden bar skips the counting, and OnUpdate with it, but the timer keeps running.
    connect(&FTimer, &QTimer::timeout, this, [this] {
        if (FBar.isVisible())
            Update();
    });
    FTimer.start();
}

void TGraphStatus::ShowMessage(const QString& text)
{
    FBar.showMessage(text, kMessageTime);
}

void TGraphStatus::Update()
{
    const TEgoNetGraphDisplay& view = FHost.Graph();
    const TEgoNetModel& model = view.Model();
    // What the screen shows, persons and links alike.
    int persons = 0;
    int shown = 0;
    int selected = 0;
    for (const TOrganizedNode* node : model.Nodes()) {
        if (node->IsGroup)
            continue;
        ++persons;
        // Draws returns a bool, which adds 1 or 0 to the count.
        shown += view.Draws(*node);
        selected += node->Selected();
    }
    // Drawn links are counted only among ShownLinks, but the total beside them is LinkCount of the
    // whole model.
    const QList<TEgoNetEdge*>& typed = model.ShownLinks();
    const auto drawn =
        std::count_if(typed.cbegin(), typed.cend(), [&view](const TEgoNetEdge* link) { return view.Draws(*link); });
    const QString counts = QStringLiteral("Persons: %1 of %2 %3   Links: %4 of %5 shown")
                               .arg(shown)
                               .arg(persons)
                               .arg(view.Focus().Active() ? QStringLiteral("in focus") : QStringLiteral("shown"))
                               .arg(drawn)
                               .arg(model.LinkCount());
    const int links = model.SelectedLinkCount();
    // Example: 2 persons and 1 link selected give "Selected: 2 persons, 1 link". Persons and links
    // alike at zero give "Nothing selected".
    const QString selection = selected + links == 0
                                  ? QStringLiteral("Nothing selected")
                                  : QStringLiteral("Selected: %1, %2")
                                        .arg(Counted(selected, "person", "persons"), Counted(links, "link", "links"));
    // Example: a zoom of 1.25 gives "Zoom: 125%". The magnified part is added only when the
    // magnification is not 1.
    QString zoom = QStringLiteral("Zoom: %1%").arg(RoundHalfEven(FHost.Zoom() * 100));
    if (FHost.Magnification() != 1)
        zoom += QStringLiteral("   Magnified: %1%").arg(RoundHalfEven(FHost.Magnification() * 100));
    // Setting an unchanged text would still lay the bar out again.
    for (const auto& [label, text] : {std::pair{FCounts, counts}, std::pair{FSelection, selection}, std::pair{FZoom, zoom}})
        if (label->text() != text)
            label->setText(text);
    if (OnUpdate)
        OnUpdate();
}
