#include "app/dialogs/TValueWheelGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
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

bool TValueWheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the program passes here: the type is the first and cheapest test.
    const QEvent::Type type = event->type();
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
    if (control->hasFocus())
        return false;
    // Kept from the control and left unaccepted, the wheel goes on to the control's parents, up
    // to the area that scrolls the form.
    event->ignore();
    return true;
}
