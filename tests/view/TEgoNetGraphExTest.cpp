#include "view/TEgoNetGraphEx.h"

#include "model/ModelConstants.h"
#include "settings/GraphFile.h"
#include "view/TGraphCommands.h"
#include "view/TGraphDocument.h"
#include "view/TGraphInteraction.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class GraphExTest : public ::testing::Test
{
protected:
    GraphExTest()
    {
        host.resize(400, 300);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        a = graph().Model().NewNode({100, 100}, "A");
        b = graph().Model().NewNode({300, 200}, "B");
    }

    TEgoNetGraphDisplay& graph() { return host.Graph(); }
    QSize Client() { return host.maximumViewportSize(); }

    void Wheel(int delta)
    {
        const QPointF at(50, 50);
        QWheelEvent wheel(at, graph().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Where a wheel turn over the view ends up once the view has passed it on.
        QCoreApplication::sendEvent(host.viewport(), &wheel);
    }

    TEgoNetGraphEx host;
    TOrganizedNode* a;
    TOrganizedNode* b;
};

TEST_F(GraphExTest, ZoomingInAboveOneGrowsTheViewAndItsPositionsAndCentresIt)
{
    ASSERT_EQ(graph().size(), Client());
    host.ZoomIn();
    EXPECT_DOUBLE_EQ(host.Zoom(), 1.07);
    EXPECT_EQ(graph().size(), QSize(428, 321));
    EXPECT_EQ(a->Position, QPoint(107, 107));
    EXPECT_EQ(b->Position, QPoint(321, 214));
    QScrollBar* bar = host.horizontalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_NEAR(bar->value(), bar->maximum() / 2.0, 1.0) << "nothing was scrolled: the middle";

    host.ZoomOut();
    EXPECT_EQ(host.Zoom(), 1.0) << "snapped to exactly one";
    EXPECT_EQ(graph().size(), QSize(400, 300));
    EXPECT_EQ(a->Position, QPoint(100, 100));
    EXPECT_EQ(b->Position, QPoint(300, 200));
}

TEST_F(GraphExTest, ZoomingOutBelowOnePullsTheNodesTowardsTheCentre)
{
    host.ZoomOut();
    EXPECT_EQ(graph().size(), Client());
    const QPoint centre(Client().width() / 2, Client().height() / 2);
    const auto pulled = [&](int v, int c) { return c + int(std::lrint(0.934579439252336 * (v - c))); };
    EXPECT_EQ(a->Position, QPoint(pulled(100, centre.x()), pulled(100, centre.y())));

    for (int i = 1; i < 14; ++i)
        host.ZoomOut();
    EXPECT_NEAR(host.Zoom(), 0.388, 0.001);
    const QPoint before = a->Position;
    host.ZoomOut();
    EXPECT_NEAR(host.Zoom(), 0.388, 0.001) << "the fifteenth step does nothing";
    EXPECT_EQ(a->Position, before);
}

TEST_F(GraphExTest, BestFitAndResizingReturnTheViewToTheClientArea)
{
    for (int i = 0; i < 3; ++i)
        host.ZoomIn();
    // The scroll bars that came with the zoom leave it alone.
    QCoreApplication::processEvents();
    EXPECT_EQ(graph().size(), QSize(490, 367));
    EXPECT_TRUE(host.horizontalScrollBar()->isVisible());
    // A larger window keeps the zoomed canvas, as large as the area at least.
    host.resize(500, 350);
    QCoreApplication::processEvents();
    EXPECT_EQ(graph().size(), QSize(490, 367).expandedTo(Client()));
    EXPECT_NEAR(host.Zoom(), 1.07 * 1.07 * 1.07, 1e-9) << "resizing keeps the zoom";

    host.ZoomIn();
    host.BestFit();
    EXPECT_EQ(host.Zoom(), 1.0);
    EXPECT_EQ(graph().size(), Client());
    EXPECT_EQ(host.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(host.verticalScrollBar()->maximum(), 0);
}

TEST_F(GraphExTest, ScrollingIsRememberedForTheNextZoom)
{
    host.ZoomIn();
    host.ZoomIn();
    int scrolled = 0;
    host.OnHScroll = [&](QObject* sender) {
        EXPECT_EQ(sender, &host);
        ++scrolled;
    };
    QScrollBar* bar = host.horizontalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(scrolled, 1);
    host.ZoomIn();
    EXPECT_EQ(bar->value(), 0) << "scrolled to the left edge, the zoom keeps it there";
}

TEST_F(GraphExTest, TheWheelZoomsAndNeverScrolls)
{
    Wheel(120);
    EXPECT_DOUBLE_EQ(host.Zoom(), 1.07);
    const int position = host.verticalScrollBar()->value();
    Wheel(60);
    EXPECT_DOUBLE_EQ(host.Zoom(), 1.07) << "half a notch waits for the other half";
    EXPECT_EQ(host.verticalScrollBar()->value(), position);
    Wheel(-180);
    EXPECT_EQ(host.Zoom(), 1.0);
}

TEST_F(GraphExTest, TheWheelZoomsAboutThePointUnderThePointer)
{
    const auto under = [&](QPoint at) { return at - graph().pos(); };
    const QPoint at(120, 90);
    // Below one the persons gather about the pointer: a person under it stays.
    a->Position = at;
    QWheelEvent out(at, graph().mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(host.viewport(), &out);
    EXPECT_EQ(a->Position, at);
    // Above one the canvas grows and scrolls so that the point stays under the pointer.
    for (int i = 0; i < 4; ++i) {
        QWheelEvent in(at, graph().mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(host.viewport(), &in);
    }
    QCoreApplication::processEvents();
    ASSERT_GT(host.Zoom(), 1.2);
    EXPECT_LE((under(at) - a->Position).manhattanLength(), 2);
}

TEST_F(GraphExTest, AZoomedViewPansWithTheMiddleButtonAndTheArrowKeys)
{
    for (int i = 0; i < 6; ++i)
        host.ZoomIn();
    QCoreApplication::processEvents();
    QScrollBar& across = *host.horizontalScrollBar();
    QScrollBar& down = *host.verticalScrollBar();
    const QPoint start(across.value(), down.value());
    QTest::mousePress(&graph(), Qt::MiddleButton, {}, QPoint(200, 150));
    QMouseEvent move(QEvent::MouseMove, QPointF(170, 130), graph().mapToGlobal(QPointF(170, 130)), Qt::NoButton,
                     Qt::MiddleButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&graph(), &move);
    QTest::mouseRelease(&graph(), Qt::MiddleButton, {}, QPoint(170, 130));
    EXPECT_EQ(QPoint(across.value(), down.value()), start + QPoint(30, 20));
    EXPECT_EQ(graph().Model().SelectedNodeCount(), 0) << "a pan selects nothing";

    QTest::keyClick(&host, Qt::Key_Left);
    EXPECT_LT(across.value(), start.x() + 30);
    QTest::keyClick(&host, Qt::Key_Down);
    EXPECT_GT(down.value(), start.y() + 20);
}

TEST_F(GraphExTest, ZoomAndBestFitMarkTheNetworkChangedOnlyWhenTheyMoveSomebody)
{
    graph().BestFit();
    graph().SetIsChanged(false);
    host.BestFit();
    EXPECT_FALSE(graph().IsChanged()) << "already fitted";
    host.ZoomIn();
    EXPECT_TRUE(graph().IsChanged());

    graph().Model().Clear();
    graph().SetIsChanged(false);
    host.ZoomIn();
    host.ZoomOut();
    host.ZoomOut();
    EXPECT_FALSE(graph().IsChanged()) << "an empty network has nothing to zoom";
}

TEST_F(GraphExTest, EventsAreRaisedAgainWithTheHostAsSender)
{
    QObject* sender = nullptr;
    host.OnAddingNode = [&](QObject* from, bool& handled) {
        sender = from;
        handled = true;
    };
    graph().Commands().AddNode();
    EXPECT_EQ(sender, &host);
    EXPECT_EQ(graph().Model().NodeCount(), 2) << "the host's answer cancels the view's command";

    int selects = 0;
    host.OnSelect = [&](QObject* from) { selects += from == &host; };
    QTest::mouseClick(&graph(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(selects, 1);
}

TEST_F(GraphExTest, KeysAndClicksReachTheViewAndTheHost)
{
    QTest::keyClick(&host, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(graph().Model().SelectedNodeCount(), 2);
    QTest::keyClick(&host, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(host.Zoom(), 1.07);
    QTest::keyClick(&host, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(host.Zoom(), 1.0);

    int clicks = 0;
    int doubleClicks = 0;
    host.OnClick = [&](QObject*) { ++clicks; };
    host.OnDblClick = [&](QObject*) { ++doubleClicks; };
    QTest::mouseClick(&graph(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(host.hasFocus());
    QTest::mouseDClick(&graph(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(GraphExTest, ClearGraphEmptiesTheModelAndResetsTheView)
{
    host.ZoomIn();
    host.ClearGraph();
    EXPECT_EQ(graph().Model().NodeCount(), 0);
    EXPECT_EQ(graph().size(), Client());
    EXPECT_DOUBLE_EQ(host.Zoom(), 1.07) << "clearing keeps the zoom";
}

} // namespace

namespace {

// "Labels: when readable" draws the labels at zoom 1 and leaves them out, and lets clicks on their
// place through, once zoomed out so far that they would be smaller than their fonts; "always" keeps
// them. Settings applied whole, as when a file opens, leave the choice as it is.
TEST_F(GraphExTest, LabelsWhenReadableAreLeftOutBelowZoomOne)
{
    graph().SetShowShape(true);
    graph().SetShowCaption(true);
    graph().SetLabelsWhenReadable(true);
    a->SetCaption("Anna Maria");
    const auto labelInk = [&] {
        QImage image(graph().size(), QImage::Format_RGB32);
        QPainter painter(&image);
        graph().Paint(painter, image.rect());
        painter.end();
        const TRect label = graph().NodeDrawer().LabelRect(*a, graph());
        int ink = 0;
        for (int y = label.Top; y < label.Bottom; ++y)
            for (int x = label.Left; x < label.Right; ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        return ink;
    };
    const auto labelHit = [&] {
        const TRect label = graph().NodeDrawer().LabelRect(*a, graph());
        return graph().Interaction().NodeAt(QPoint(label.Right - 2, (label.Top + label.Bottom) / 2));
    };
    EXPECT_GT(labelInk(), 10);
    EXPECT_EQ(labelHit(), 0);

    for (int i = 0; i < 10; ++i)
        host.ZoomOut();
    ASSERT_LT(host.Zoom(), 0.6);
    EXPECT_EQ(labelInk(), 0);
    EXPECT_EQ(labelHit(), -1);

    graph().SetLabelsWhenReadable(false);
    EXPECT_GT(labelInk(), 10);
    graph().SetLabelsWhenReadable(true);
    TEgoNetDisplaySettings applied = graph().Settings();
    applied.LabelsWhenReadable = false;
    graph().SetDisplayOptions(applied);
    EXPECT_TRUE(graph().LabelsWhenReadable());
    EXPECT_EQ(labelInk(), 0);

    host.BestFit();
    EXPECT_GT(labelInk(), 10);
}

} // namespace

namespace {

// Persons beyond the visible area: the host's scroll bars reach them at any zoom, and nobody moves
// for it; and a running layout waits while Shift or Ctrl is held.

// Painting finds where the persons went; the host follows at its next turn.
void Painted(TEgoNetGraphEx& host)
{
    host.Graph().repaint();
    QCoreApplication::processEvents();
}

int Across(TEgoNetGraphEx& host) { return host.horizontalScrollBar()->maximum(); }
int Down(TEgoNetGraphEx& host) { return host.verticalScrollBar()->maximum(); }

TEST_F(GraphExTest, PersonsBeyondTheViewAtZoomOneBringScrollBarsAndNobodyMoves)
{
    Painted(host);
    ASSERT_EQ(graph().size(), Client());
    const int linkLength = graph().IdealLinkLength();

    // Beyond the right edge: the view takes in the person and the room the layouts leave for a
    // label, and only the bar across is needed.
    b->Position = QPoint(700, 200);
    Painted(host);
    EXPECT_EQ(b->Position, QPoint(700, 200));
    EXPECT_EQ(a->Position, QPoint(100, 100));
    EXPECT_EQ(graph().width(), 700 + kLabelMargin);
    EXPECT_EQ(Across(host), 700 + kLabelMargin - host.viewport()->width());
    EXPECT_EQ(Down(host), 0) << "the bar across takes its room from the height, which needs none";
    // The layouts, fitting and centring keep to the visible area.
    EXPECT_EQ(graph().ClientSize(), Client());
    EXPECT_EQ(graph().IdealLinkLength(), linkLength);

    // Below as well: both bars.
    a->Position = QPoint(100, 500);
    Painted(host);
    EXPECT_EQ(graph().size(), QSize(700 + kLabelMargin, 500 + kEdgeMargin));
    EXPECT_GT(Down(host), 0);

    // Back inside, the bars go.
    a->Position = QPoint(100, 100);
    b->Position = QPoint(300, 200);
    Painted(host);
    EXPECT_EQ(graph().size(), Client());
    EXPECT_EQ(Across(host), 0);
    EXPECT_EQ(Down(host), 0);
}

TEST_F(GraphExTest, ANetworkOpenedLargerThanTheWindowHasItsScrollBarsAtOnce)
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
    EXPECT_GT(Across(host), 0);
    EXPECT_GT(Down(host), 0);
    EXPECT_EQ(graph().Model().GetNode(0)->Position, QPoint(900, 100));
}

TEST_F(GraphExTest, AZoomedCanvasGrowsFurtherForPersonsBeyondIt)
{
    host.ZoomIn();
    const QSize zoomed = graph().size();
    ASSERT_EQ(graph().ClientSize(), zoomed);
    b->Position = QPoint(2000, 200);
    Painted(host);
    EXPECT_EQ(graph().width(), 2000 + kLabelMargin);
    EXPECT_EQ(graph().height(), zoomed.height());
    EXPECT_EQ(graph().ClientSize(), zoomed) << "the zoomed page stays what it was";
    host.horizontalScrollBar()->setValue(Across(host));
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

TEST_F(GraphExTest, ALayoutWaitsWhileShiftOrCtrlIsHeld)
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
    graph().Organize(false);
    graph().SetOrganizer(graph().SpringOrganizer());
}

} // namespace
