#include "view/TLayoutHold.h"

#include "view/TEgoNetGraphDisplay.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr Qt::KeyboardModifiers kHolding = Qt::ShiftModifier | Qt::ControlModifier;

bool HoldingKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control;
}

} // namespace

TLayoutHold::TLayoutHold(TEgoNetGraphDisplay& view) : FView(view)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

bool TLayoutHold::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // The modifiers of the key's own event may or may not count the key itself.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!HoldingKey(key->key()))
            Hold(key->modifiers() & kHolding);
        else if (event->type() == QEvent::KeyPress)
            Hold(true);
        else
            Hold(key->modifiers() & kHolding & ~(key->key() == Qt::Key_Shift ? Qt::ShiftModifier : Qt::ControlModifier));
        break;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
        Hold(static_cast<QMouseEvent*>(event)->modifiers() & kHolding);
        break;
    case QEvent::ApplicationDeactivate:
        Hold(false);
        break;
    default:
        break;
    }
    return false;
}

void TLayoutHold::Hold(bool held)
{
    TOrganizeThread* layout = FView.Organizer();
    if (held && !FHeld && layout && layout->Running()) {
        layout->Suspend();
        FHeld = layout;
    } else if (!held && FHeld) {
        // Another layout put in charge meanwhile, or this one restarted, is none of ours.
        if (layout == FHeld && !layout->Running())
            layout->Resume();
        FHeld = nullptr;
    }
}
