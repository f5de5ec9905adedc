#include "app/mainwindow/WindowFitting.h"

#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>

void FitToScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry().adjusted(5, 5, -5, -5);
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize guess(0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight));
    window.resize(work.size() - (frame.isNull() ? guess : frame));
    window.move(work.topLeft());
}

void PlaceWithin(QWidget& window, const QWidget& owner, QSize wanted)
{
    const QScreen* screen = owner.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // The layout will not let the window be smaller than its controls need: centred as shown.
    const QSize size = wanted.boundedTo(room.size() * 0.9).expandedTo(window.minimumSizeHint());
    window.resize(size);
    window.move(room.center() - QRect(QPoint(), size).center());
}

void DockForm(QTabWidget& tabs, QWidget& tab, QWidget& form)
{
    auto* scroller = new QScrollArea(&tab);
    scroller->setObjectName(form.objectName() + QStringLiteral("Scroller"));
    // Named by its tab's caption, without the mark of the tab's key.
    scroller->setAccessibleName(tabs.tabText(tabs.indexOf(&tab)).remove(QLatin1Char('&')));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    // The keys go to the form's controls, which the area scrolls into view; the area is no stop.
    scroller->setFocusPolicy(Qt::NoFocus);
    form.setWindowFlags(Qt::Widget);
    scroller->setWidget(&form);
    tab.layout()->addWidget(scroller);
    form.show();
}

int MissingFormWidth(const QWidget& area, const QList<QWidget*>& forms)
{
    int widest = 0;
    for (const QWidget* form : forms)
        widest = std::max(widest, form->minimumSizeHint().width());
    return std::max(0, widest + area.style()->pixelMetric(QStyle::PM_ScrollBarExtent) - area.width());
}
