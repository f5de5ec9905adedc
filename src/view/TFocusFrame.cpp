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
    if (!FHost.hasFocus() && !FView.hasFocus())
        return;
    QPainter canvas(this);
    QPen pen(FView.palette().color(QPalette::Highlight), 1, Qt::DashLine);
    // A dash from the very corner.
    pen.setDashOffset(1);
    canvas.setPen(pen);
    canvas.drawRect(rect().adjusted(0, 0, -1, -1));
}
