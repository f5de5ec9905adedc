#pragma once

#include <QObject>
#include <QPointer>

class QCoreApplication;
class QWidget;

// The wheel edits a value control (combo box, spin box, date edit, slider, dial) only while that
// control has the keyboard focus because the user put it there: clicked it, or reached it with
// Tab or its shortcut. Otherwise the wheel goes on to what holds the control, so that a long form
// scrolls under the pointer instead of changing the values it passes over, as in the desktops'
// own forms. Focus that comes by itself (a page shown puts it on its first control) does not count.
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

private:
    void NoteFocus(QObject* watched, QEvent* event);

    // The focus widget when the user put the focus there; none when it came otherwise.
    QPointer<QWidget> FChosen;
};
