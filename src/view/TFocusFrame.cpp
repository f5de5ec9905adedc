/*
 * Keeps a dashed frame over the part of the view that its parent area shows, drawn only while the
 * host or the view has the keys. It listens to the view, the view's parent and the host: their
 * moves and resizes re-fit the frame, and their focus changes repaint it. It lets clicks through
 * and paints nothing else.
 */
#include "view/TFocusFrame.h"

#include <QEvent>
#include <QPainter>

TFocusFrame::TFocusFrame(QWidget& view, QWidget& host)
    : QWidget(&view)
    , FView(view)
    , FHost(host)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    for (QWidget* watched : {&view, view.parentWidget(), &host})
        if (watched)
            watched->installEventFilter(this);
    Follow();
}

void TFocusFrame::Follow()
{
    const QWidget* area = FView.parentWidget();
    // The area's top-left corner in the view's coordinates, clipped to the view. For example, a
    // view at (-30,-10) inside a 100×80 area gives the rectangle (30,10,100,80).
    const QRect sight = area ? QRect(FView.mapFrom(area, QPoint(0, 0)), area->size()) & FView.rect() : FView.rect();
    if (sight != geometry())
        setGeometry(sight);
}

bool TFocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        Follow();
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        update();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TFocusFrame::paintEvent(QPaintEvent*)
{
    // With neither widget focused, nothing is drawn, so the view shows through.
    if (!FHost.hasFocus() && !FView.hasFocus())
        return;
    QPainter canvas(this);
    canvas.setPen(QPen(FView.palette().color(QPalette::Highlight), 1, Qt::DashLine));
    // Side by side from corner to corner, so that a dash begins at each corner whatever the size.
    const QRect r = rect();
    const QPoint corners[] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft(), r.topLeft()};
    for (int i = 0; i < 4; ++i)
        canvas.drawLine(corners[i], corners[i + 1]);
}
