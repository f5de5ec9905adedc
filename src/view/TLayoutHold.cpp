/*
 * Tracks, from every event the application delivers, whether Shift or Ctrl is held, and keeps the
 * answer in FHolding. Key events correct their modifiers for the key itself, mouse moves and
 * presses take their modifiers as they are, and deactivation clears the flag. No event is ever
 * consumed.
 */
#include "view/TLayoutHold.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Either modifier alone counts as holding.
constexpr Qt::KeyboardModifiers kHolding = Qt::ShiftModifier | Qt::ControlModifier;

} // namespace

TLayoutHold::TLayoutHold()
{
    // Without an application object nothing is watched and Holding stays false.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

bool TLayoutHold::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // The modifiers of a Shift or Ctrl key's own event may or may not count the key itself.
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers own = key->key() == Qt::Key_Shift     ? Qt::ShiftModifier
                                          : key->key() == Qt::Key_Control ? Qt::ControlModifier
                                                                          : Qt::NoModifier;
        // The key's own modifier is added on press and removed on release. For example, releasing
        // Shift while Ctrl stays down leaves Ctrl set, so FHolding stays true.
        const Qt::KeyboardModifiers down = event->type() == QEvent::KeyPress ? key->modifiers() | own
                                                                             : key->modifiers() & ~own;
        FHolding = (down & kHolding) != Qt::NoModifier;
        break;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
        FHolding = (static_cast<QMouseEvent*>(event)->modifiers() & kHolding) != Qt::NoModifier;
        break;
    // Keys released while another program has the keyboard never arrive here, so the flag is
    // dropped when the application loses activation.
    case QEvent::ApplicationDeactivate:
        FHolding = false;
        break;
    default:
        break;
    }
    return false;
}
