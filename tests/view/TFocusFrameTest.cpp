#include "view/TEgoNetGraphEx.h"

#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

// A zoomed-in host with the keyboard, on a graph that draws something everywhere, so that a frame
// left behind shows.
class FocusFrameTest : public ::testing::Test
{
protected:
    FocusFrameTest()
    {
        host.resize(400, 300);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        graph().SetShowShape(true);
        graph().SetShowEdges(true);
        TOrganizedNode* previous = nullptr;
        for (int i = 0; i < 12; ++i) {
            TOrganizedNode* node = graph().Model().NewNode({30 + 30 * i, 20 + 23 * i}, QString());
            node->Shape = 0;
            node->Size = 14;
            if (previous)
                graph().Model().NewLink(previous, node, QString(), QString());
            previous = node;
        }
        for (int i = 0; i < 8; ++i)
            host.ZoomIn();
        host.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
        host.setFocus();
        Settle();
    }

    TEgoNetGraphDisplay& graph() { return host.Graph(); }
    QColor Mark() const { return host.Graph().palette().color(QPalette::Highlight); }

    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QTest::qWait(20);
    }
    // What the screen shows: the window's kept pixels, which scrolling moves about, not a painting anew.
    QImage OnScreen() { return host.screen()->grabWindow(host.winId()).toImage().convertToFormat(QImage::Format_RGB32); }
    QImage PaintedAnew() { return host.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // After each gesture the screen shows what painting the window anew shows: no frame left behind.
    void ExpectNoTrails(const char* gesture, const std::function<void()>& step)
    {
        const QPoint before(host.horizontalScrollBar()->value(), host.verticalScrollBar()->value());
        for (int i = 0; i < 4; ++i) {
            step();
            Settle();
            const QImage screen = OnScreen();
            const QImage anew = PaintedAnew();
            ASSERT_EQ(screen.size(), anew.size());
            int differing = 0;
            for (int y = 0; y < screen.height(); ++y)
                for (int x = 0; x < screen.width(); ++x)
                    differing += screen.pixel(x, y) != anew.pixel(x, y);
            EXPECT_EQ(differing, 0) << gesture << ", step " << i;
        }
        EXPECT_NE(QPoint(host.horizontalScrollBar()->value(), host.verticalScrollBar()->value()), before)
            << gesture << " did not scroll";
    }

    TEgoNetGraphEx host;
};

TEST_F(FocusFrameTest, FramesThePartInSightWhileTheGraphHasTheKeys)
{
    // The dashes cover about half of each edge of the area that shows the graph.
    const auto marked = [this](const QImage& screen, QPoint from, QPoint step, int count) {
        int found = 0;
        for (int i = 0; i < count; ++i)
            found += screen.pixelColor(from + i * step) == Mark();
        return found;
    };
    const QRect sight = host.viewport()->geometry();
    QImage screen = OnScreen();
    for (const auto& [from, step, count] : {std::tuple{sight.topLeft(), QPoint(1, 0), sight.width()},
                                            std::tuple{sight.bottomLeft(), QPoint(1, 0), sight.width()},
                                            std::tuple{sight.topLeft(), QPoint(0, 1), sight.height()},
                                            std::tuple{sight.topRight(), QPoint(0, 1), sight.height()}})
        EXPECT_GT(marked(screen, from, step, count), count / 3) << from.x() << "," << from.y();
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    Settle();
    screen = OnScreen();
    EXPECT_EQ(marked(screen, sight.topLeft(), QPoint(1, 0), sight.width()), 0);
}

TEST_F(FocusFrameTest, PanningLeavesNoTrailsOfTheFrame)
{
    ExpectNoTrails("the arrow keys", [this] {
        QTest::keyClick(&host, Qt::Key_Right);
        QTest::keyClick(&host, Qt::Key_Down);
    });
    ExpectNoTrails("the middle button", [this] {
        const QPointF from(200, 150);
        const QPointF to(170, 135);
        QTest::mousePress(&graph(), Qt::MiddleButton, {}, from.toPoint());
        QMouseEvent move(QEvent::MouseMove, to, graph().mapToGlobal(to), Qt::NoButton, Qt::MiddleButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&graph(), &move);
        QTest::mouseRelease(&graph(), Qt::MiddleButton, {}, to.toPoint());
    });
    ExpectNoTrails("the scroll bars", [this] {
        host.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        host.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    });
}

} // namespace
