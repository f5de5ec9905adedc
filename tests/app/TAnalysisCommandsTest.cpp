#include "app/mainwindow/TAnalysisCommands.h"

#include "MainWindowTestSupport.h"
#include "analysis/TNetworkReport.h"
#include "app/dialogs/TfrmSummary.h"
#include "app/pages/TfrmPagePersons.h"
#include "app/grids/GridHelpers.h"
#include "model/ModelConstants.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>

#include <cmath>

namespace {

class AnalysisTest : public MainWindowTest
{
protected:
    // Two triangles joined by one person: the two circles and the bridge the measures find.
    void TwoTriangles()
    {
        QList<TOrganizedNode*> p;
        for (const char* name : {"Ann", "Bob", "Cid", "Dan", "Eve", "Fay", "Gus"})
            p << model().NewNode({40 + 60 * int(p.size()), 80}, name);
        for (const auto& [a, b] : std::initializer_list<std::pair<int, int>>{
                 {0, 1}, {1, 2}, {0, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {4, 6}})
            model().NewLink(p[a], p[b], "friend", "")->Attributes.AddAttribute("strength", "0.5");
        window.InitPages(false);
        view().SetIsChanged(false);
    }
    QString Value(int person, const QString& name)
    {
        QString value;
        model().GetNode(person)->Attributes.GetValue(name, value);
        return value;
    }
};

TEST_F(AnalysisTest, MeasuresAndCirclesGoIntoThePersonsAsOneUndoStepEach)
{
    TwoTriangles();
    Action("ComputeMeasures1")->trigger();
    EXPECT_EQ(Value(3, "net_degree"), "2");
    EXPECT_EQ(Value(0, "net_betweenness"), "0");
    EXPECT_GT(Value(3, "net_betweenness").toDouble(), Value(2, "net_betweenness").toDouble() - 1e-9)
        << "Dan joins the two triangles";
    EXPECT_TRUE(view().IsChanged());
    QCoreApplication::processEvents();
    EXPECT_EQ(Action("Undo1")->text(), "Undo Compute Measures");

    // Circles: each triangle one, the persons coloured by circle; groups only when the user says so.
    dialogs.Answer(2);
    Action("FindCircles1")->trigger();
    EXPECT_EQ(Value(0, "circle"), Value(1, "circle"));
    EXPECT_NE(Value(0, "circle"), Value(5, "circle"));
    EXPECT_NE(model().GetNode(0)->Color, model().GetNode(5)->Color);
    EXPECT_EQ(model().GroupCount(), 0);
    QCoreApplication::processEvents();
    Action("Undo1")->trigger();
    EXPECT_TRUE(Value(0, "circle").isEmpty() || Value(0, "circle") == "na") << "one step undoes the circles";

    dialogs.Answer(1);
    Action("FindCircles1")->trigger();
    EXPECT_GE(model().GroupCount(), 2);
}

TEST_F(AnalysisTest, TheSummaryIsAboutTheChosenPersonAndCanBeCopied)
{
    TwoTriangles();
    CheckObjects(window.PagePersons().Grid(), 0, {model().GetNode(3)});
    Action("Summary1")->trigger();
    TfrmSummary* summary = window.findChild<TfrmSummary*>();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->isVisible());
    // A small screen (the test's is 800 pixels wide) holds the whole report window.
    EXPECT_TRUE(summary->screen()->availableGeometry().contains(summary->geometry()));
    EXPECT_EQ(summary->findChild<QComboBox*>("cbEgo")->currentText(), "Dan");
    ASSERT_NE(summary->Report(), nullptr);
    EXPECT_EQ(summary->Report()->Ego()->Alters, 2);
    EXPECT_FALSE(view().IsChanged()) << "a report changes nothing";
    summary->findChild<QPushButton*>("btnCopy")->click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("Dan"));

    // Another person: the ego part follows.
    auto* ego = summary->findChild<QComboBox*>("cbEgo");
    ego->setCurrentIndex(ego->findText("Ann"));
    EXPECT_EQ(summary->Report()->Ego()->Alters, 2);
    EXPECT_TRUE(summary->findChild<QTextBrowser*>("txtReport")->toPlainText().contains("Ann"));
}

TEST_F(AnalysisTest, AnEmptyNetworkGivesAReportThatSaysSo)
{
    Action("Summary1")->trigger();
    TfrmSummary* summary = window.findChild<TfrmSummary*>();
    ASSERT_NE(summary, nullptr);
    const QString text = summary->findChild<QTextBrowser*>("txtReport")->toPlainText();
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains("nan", Qt::CaseInsensitive));
    Action("ComputeMeasures1")->trigger();
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(AnalysisTest, TheLargeLayoutMovesThePersonsIntoTheWindowAsOneUndoStep)
{
    // Two groups of six who all know each other, joined by one link; P12 is frozen, P13 alone.
    QList<TOrganizedNode*> p;
    for (int i = 0; i < 14; ++i)
        p << model().NewNode({20 + 3 * i, 20 + 2 * i}, QStringLiteral("P%1").arg(i));
    for (int group = 0; group < 2; ++group)
        for (int a = 6 * group; a < 6 * group + 6; ++a)
            for (int b = a + 1; b < 6 * group + 6; ++b)
                model().NewLink(p[a], p[b], "friend", "");
    model().NewLink(p[5], p[6], "friend", "");
    model().NewLink(p[12], p[0], "friend", "");
    p[12]->Movable = false;
    window.InitPages(false);
    view().SetIsChanged(false);
    // Zoomed in, the move still ends in the whole window.
    window.G().ZoomIn();
    window.G().ZoomIn();
    ASSERT_GT(window.G().Zoom(), 1);
    const int zoomedWidth = view().width();
    QList<QPoint> before;
    for (const TOrganizedNode* person : p)
        before << person->Position;

    Action("LargeLayout1")->trigger();
    EXPECT_EQ(window.G().Zoom(), 1);
    EXPECT_LT(view().width(), zoomedWidth);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view().Organizer() || !view().Organizer()->Running(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(Action("Undo1")->text(), "Undo Layout for Large Networks");
    EXPECT_EQ(p[12]->Position, before[12]) << "frozen";
    const QRect room(kEdgeMargin, kEdgeMargin, view().width() - kLabelMargin - kEdgeMargin + 1,
                     view().height() - 2 * kEdgeMargin + 1);
    int moved = 0;
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(room.contains(p[i]->Position)) << i << " at " << p[i]->Position.x() << "," << p[i]->Position.y();
        moved += p[i]->Position != before[i];
    }
    EXPECT_EQ(moved, 12);
    // Fitted: the picture (P13 beside the groups) fills much of the window, not a corner of it.
    QRect spread;
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13})
        spread |= QRect(p[i]->Position, QSize(1, 1));
    EXPECT_GT(std::max(spread.width() * 2 - view().width(), spread.height() * 2 - view().height()), 0);

    Action("Undo1")->trigger();
    for (int i = 0; i < p.size(); ++i)
        EXPECT_EQ(model().GetNode(i)->Position, before[i]) << i;
}

TEST_F(AnalysisTest, ALargeNetworkEndsZoomedOutWithEverybodyInTheWindow)
{
    // 800 persons in circles of 20, each linked to the next two of its circle and every circle to
    // the next; five more without links far out of sight.
    constexpr int persons = 800;
    QList<TOrganizedNode*> p;
    for (int i = 0; i < persons + 5; ++i)
        p << model().NewNode(i < persons ? QPoint(20 + i % 40 * 15, 20 + i / 40 * 15) : QPoint(5000, 4000 + i),
                             QStringLiteral("P%1").arg(i));
    for (int i = 0; i < persons; ++i) {
        const int circle = i / 20 * 20;
        model().NewLink(p[i], p[circle + (i + 1) % 20], "friend", "");
        model().NewLink(p[i], p[circle + (i + 2) % 20], "friend", "");
        if (i % 20 == 0 && i + 20 < persons)
            model().NewLink(p[i], p[i + 20], "friend", "");
    }
    window.InitPages(false);
    Action("LargeLayout1")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view().Organizer()->Running(); }, 10000));
    QCoreApplication::processEvents();

    // Zoomed out as far as the network needed, so that labels "when readable" (the choice of a
    // network this large) are left out; nobody squeezed into a corner, nobody out of sight.
    const double zoom = window.G().Zoom();
    EXPECT_LT(zoom, 1);
    EXPECT_FALSE(view().LabelsReadable());
    const QSize page = view().ClientSize();
    const QRect room(kEdgeMargin, kEdgeMargin, page.width() - kLabelMargin - kEdgeMargin + 1,
                     page.height() - 2 * kEdgeMargin + 1);
    QRect spread;
    for (const TOrganizedNode* person : p) {
        EXPECT_TRUE(room.contains(person->Position)) << person->Caption().toStdString();
        spread |= QRect(person->Position, QSize(1, 1));
    }
    EXPECT_GT(std::max(spread.width() * 2 - page.width(), spread.height() * 2 - page.height()), 0);
    EXPECT_EQ(view().size(), page) << "no scroll bars";

    // Zooming back in to 100% gives the layout's own scale, at which a link is 40 pixels long.
    const auto meanLink = [this] {
        double sum = 0;
        for (const TEgoNetEdge* link : model().ShownLinks())
            sum += std::hypot(link->Source->Position.x() - link->Target->Position.x(),
                              link->Source->Position.y() - link->Target->Position.y());
        return sum / double(model().ShownLinkCount());
    };
    EXPECT_NEAR(meanLink(), 40 * zoom, 2);
    while (window.G().Zoom() < 1)
        window.G().ZoomIn();
    EXPECT_GE(meanLink(), 40 - 2);
    EXPECT_LE(meanLink(), 40 * 1.07 + 2);
}

} // namespace
