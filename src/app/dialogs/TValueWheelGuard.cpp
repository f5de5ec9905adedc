#include "app/dialogs/TValueWheelGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QScrollBar>

TValueWheelGuard::TValueWheelGuard(QCoreApplication& application)
    : QObject(&application)
{
    application.installEventFilter(this);
}

TValueWheelGuard::~TValueWheelGuard()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool TValueWheelGuard::IsValueControl(const QObject* object)
{
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object)
           || (qobject_cast<const QAbstractSlider*>(object) && !qobject_cast<const QScrollBar*>(object));
}

void TValueWheelGuard::NoteFocus(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // A popup (a combo box's list, a menu) takes the focus and gives it back as it comes and goes:
    // what the user chose before stays chosen.
    if (!widget || widget->window()->windowType() == Qt::Popup)
        return;
    if (event->type() == QEvent::MouseButtonPress) {
        // A click on the control that has the focus already (a combo box's line edit is inside
        // it, a spin box's too) chooses it as much as a click that brings the focus.
        QWidget* focused = QApplication::focusWidget();
        if (focused && (widget == focused || widget->isAncestorOf(focused) || focused->isAncestorOf(widget)))
            FChosen = focused;
        return;
    }
    switch (static_cast<QFocusEvent*>(event)->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        FChosen = widget;
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        // The focus comes back to where it was before a window, a list or a menu took it.
        break;
    default:
        FChosen = nullptr;
        break;
    }
}

bool TValueWheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the program passes here: the type is the first and cheapest test.
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::MouseButtonPress) {
        NoteFocus(watched, event);
        return false;
    }
    if ((type != QEvent::Wheel && type != QEvent::Polish) || !IsValueControl(watched))
        return false;
    auto* control = static_cast<QWidget*>(watched);
    if (type == QEvent::Polish) {
        // Polished before it is first shown, so before any wheel reaches it: a control that the
        // wheel would give the focus takes it only from a click or Tab.
        if (control->focusPolicy() == Qt::WheelFocus)
            control->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (control->hasFocus() && FChosen && FChosen == QApplication::focusWidget())
        return false;
    // Kept from the control and left unaccepted, the wheel goes on to the control's parents, up
    // to the area that scrolls the form.
    event->ignore();
    return true;
}
