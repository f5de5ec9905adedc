#pragma once

#include <QObject>

class QCoreApplication;

// The wheel edits a value control (combo box, spin box, date edit, slider, dial) only while that
// control has the keyboard focus, clicked or reached with Tab. Otherwise the wheel goes on to what
// holds the control, so that a long form scrolls under the pointer instead of changing the values
// it passes over, as in the desktops' own forms.
//
// One guard on the application serves every page and dialog, Qt's own included, and every form
// built later: no form has to remember it. It also keeps the wheel from giving a control the
// focus, since focus given that way would let the next turn of the wheel edit the control.
class TValueWheelGuard : public QObject
{
public:
    // Installs itself on the application, which owns it.
    explicit TValueWheelGuard(QCoreApplication& application);
    ~TValueWheelGuard() override;

    // Whether the object is a control whose value the wheel changes: a scroll bar is none.
    static bool IsValueControl(const QObject* object);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
