/*
 * Builds a zoomed-in host holding a chain of linked persons, gives it keyboard focus, then pans it
 * three ways: arrow keys, a middle-button drag and scroll bar page steps. After each repetition it
 * checks that the window's pixels on screen equal a fresh rendering of the whole window.
 */
#include "view/TEgoNetGraphEx.h"

#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

TEST(FocusFrameTest, PanningLeavesNoTrailsOfTheFrame)
{
    // A zoomed-in host with the keyboard, which shows the frame round the part in sight.
    TEgoNetGraphEx host;
    host.resize(400, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    TOrganizedNode* previous = nullptr;
    // Twelve persons run diagonally from (30, 20) to (360, 273), each linked to the one before, so
    // any panned-to part shows ink.
    for (int i = 0; i < 12; ++i) {
        TOrganizedNode* node = host.Graph().Model().NewNode({30 + 30 * i, 20 + 23 * i}, QString());
        if (previous)
            host.Graph().Model().NewLink(previous, node, QString(), QString());
        previous = node;
    }
    for (int i = 0; i < 8; ++i)
        host.ZoomIn();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    // Without focus the arrow key clicks would not reach the host.
    host.setFocus();
    // What the screen shows is the window's kept pixels, which scrolling moves about; after each
    // gesture they must be what painting the window anew gives.
    const auto expectNoTrails = [&host](const char* gesture, const std::function<void()>& step) {
        for (int i = 0; i < 3; ++i) {
            step();
            QTest::qWait(50);
            // Both images are converted to RGB32 so that a difference in pixel format alone cannot
            // fail the comparison.
            const QImage screen = host.screen()->grabWindow(host.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(screen, host.grab().toImage().convertToFormat(QImage::Format_RGB32)) << gesture << ", step " << i;
        }
    };
    const QPoint start(host.horizontalScrollBar()->value(), host.verticalScrollBar()->value());
    expectNoTrails("the arrow keys", [&host] {
        QTest::keyClick(&host, Qt::Key_Right);
        QTest::keyClick(&host, Qt::Key_Down);
    });
    expectNoTrails("the middle button", [&host] {
        const QPointF to(170, 135);
        // Dragging from (200, 150) to (170, 135) pans by (30, 15) each time.
        QTest::mousePress(&host.Graph(), Qt::MiddleButton, {}, QPoint(200, 150));
        QMouseEvent move(QEvent::MouseMove, to, host.Graph().mapToGlobal(to), Qt::NoButton, Qt::MiddleButton, {});
        QCoreApplication::sendEvent(&host.Graph(), &move);
        QTest::mouseRelease(&host.Graph(), Qt::MiddleButton, {}, to.toPoint());
    });
    expectNoTrails("the scroll bars", [&host] { host.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub); });
    // Proves the gestures really scrolled, else matching images would prove nothing.
    EXPECT_NE(QPoint(host.horizontalScrollBar()->value(), host.verticalScrollBar()->value()), start);
}
