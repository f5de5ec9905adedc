// Persons beyond the visible area: the host's scroll bars reach them at any zoom, and nobody moves
// for it; and a running layout waits while Shift or Ctrl is held.
#include "view/TEgoNetGraphEx.h"

#include "model/ModelConstants.h"
#include "settings/GraphFile.h"
#include "view/TGraphDocument.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CanvasTest : public ::testing::Test
{
protected:
    CanvasTest()
    {
        host.resize(400, 300);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        a = graph().Model().NewNode({100, 100}, "A");
        b = graph().Model().NewNode({300, 200}, "B");
        graph().Model().NewLink(a, b, "friend", "");
    }

    TEgoNetGraphDisplay& graph() { return host.Graph(); }
    QSize Client() { return host.maximumViewportSize(); }
    // Painting finds where the persons went; the host follows at its next turn.
    void Painted()
    {
        graph().repaint();
        QCoreApplication::processEvents();
    }
    int Across() { return host.horizontalScrollBar()->maximum(); }
    int Down() { return host.verticalScrollBar()->maximum(); }

    TEgoNetGraphEx host;
    TOrganizedNode* a;
    TOrganizedNode* b;
};

TEST_F(CanvasTest, PersonsBeyondTheViewAtZoomOneBringScrollBarsAndNobodyMoves)
{
    Painted();
    ASSERT_EQ(graph().size(), Client());
    const int linkLength = graph().IdealLinkLength();

    // Beyond the right edge: the view takes in the person and the room the layouts leave for a
    // label, and only the bar across is needed.
    b->Position = QPoint(700, 200);
    Painted();
    EXPECT_EQ(b->Position, QPoint(700, 200));
    EXPECT_EQ(a->Position, QPoint(100, 100));
    EXPECT_EQ(graph().width(), 700 + kLabelMargin);
    EXPECT_EQ(Across(), 700 + kLabelMargin - host.viewport()->width());
    EXPECT_EQ(Down(), 0) << "the bar across takes its room from the height, which needs none";
    // The layouts, fitting and centring keep to the visible area.
    EXPECT_EQ(graph().ClientSize(), Client());
    EXPECT_EQ(graph().IdealLinkLength(), linkLength);

    // Below as well: both bars.
    a->Position = QPoint(100, 500);
    Painted();
    EXPECT_EQ(graph().size(), QSize(700 + kLabelMargin, 500 + kEdgeMargin));
    EXPECT_GT(Down(), 0);

    // Back inside, the bars go.
    a->Position = QPoint(100, 100);
    b->Position = QPoint(300, 200);
    Painted();
    EXPECT_EQ(graph().size(), Client());
    EXPECT_EQ(Across(), 0);
    EXPECT_EQ(Down(), 0);
}

TEST_F(CanvasTest, AWindowMadeSmallerThanTheNetworkScrollsAndBestFitBringsEverybodyBack)
{
    Painted();
    host.resize(250, 180);
    Painted();
    EXPECT_GE(graph().width(), 300 + kLabelMargin);
    EXPECT_GE(graph().height(), 200 + kEdgeMargin);
    EXPECT_GT(Across(), 0);
    EXPECT_GT(Down(), 0);
    EXPECT_EQ(b->Position, QPoint(300, 200));

    host.BestFit();
    Painted();
    EXPECT_EQ(graph().size(), Client());
    EXPECT_EQ(Across(), 0);
    EXPECT_EQ(Down(), 0);
}

TEST_F(CanvasTest, ANetworkOpenedLargerThanTheWindowHasItsScrollBarsAtOnce)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("wide.eng");
    TEgoNetModel wide;
    wide.NewNode({900, 100}, "Far");
    wide.NewNode({100, 600}, "Low");
    WriteGraphFile(file, TGraphHeader{}, TEgoNetDisplaySettings(), wide);
    TGraphDocument document(graph(), &host);
    ASSERT_TRUE(document.Open(file));
    EXPECT_EQ(graph().size(), QSize(900 + kLabelMargin, 600 + kEdgeMargin));
    EXPECT_GT(Across(), 0);
    EXPECT_GT(Down(), 0);
    EXPECT_EQ(graph().Model().GetNode(0)->Position, QPoint(900, 100));
}

TEST_F(CanvasTest, AZoomedCanvasGrowsFurtherForPersonsBeyondIt)
{
    host.ZoomIn();
    const QSize zoomed = graph().size();
    ASSERT_EQ(graph().ClientSize(), zoomed);
    b->Position = QPoint(2000, 200);
    Painted();
    EXPECT_EQ(graph().width(), 2000 + kLabelMargin);
    EXPECT_EQ(graph().height(), zoomed.height());
    EXPECT_EQ(graph().ClientSize(), zoomed) << "the zoomed page stays what it was";
    host.horizontalScrollBar()->setValue(Across());
    EXPECT_TRUE(graph().visibleRegion().boundingRect().contains(b->Position)) << "scrolled to the person";
}

// A layout whose run never ends by itself.
class TEndlessLayout : public TOrganizeThread
{
public:
    using TOrganizeThread::TOrganizeThread;
    void Prepare() override {}
    void Step() override { ++StepCount; }
};

TEST_F(CanvasTest, ALayoutWaitsWhileShiftOrCtrlIsHeld)
{
    TEndlessLayout layout(&graph());
    graph().SetOrganizer(&layout);
    layout.Animated = true;
    graph().Organize(true);
    ASSERT_TRUE(layout.Running());
    // No step in a tenth of a second; a step before long.
    const auto waits = [&] {
        const int before = layout.StepCount;
        QTest::qWait(100);
        return layout.StepCount == before;
    };
    const auto goesOn = [&] {
        const int before = layout.StepCount;
        return QTest::qWaitFor([&] { return layout.StepCount > before; }, 5000);
    };

    // The events as the keyboard sends them (QTest presses and lets go of modifiers by itself).
    const auto key = [&](QEvent::Type type, int code, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, code, modifiers);
        QCoreApplication::sendEvent(&host, &event);
    };

    // Held with Shift, then Ctrl as well; letting go of Shift alone keeps it held.
    key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_TRUE(waits());
    EXPECT_TRUE(layout.Running()) << "it waits, still running";
    key(QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier);
    key(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(waits()) << "Ctrl is still down";
    key(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(goesOn());

    // A release that went elsewhere: the next move of the pointer without the keys lets go.
    key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(waits());
    QTest::mouseMove(&graph(), QPoint(20, 20));
    EXPECT_TRUE(goesOn());

    // Other keys tell whether Shift or Ctrl is down with them.
    key(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier);
    EXPECT_TRUE(waits());
    key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_TRUE(goesOn());
    graph().Organize(false);
    graph().SetOrganizer(graph().SpringOrganizer());
}

} // namespace
