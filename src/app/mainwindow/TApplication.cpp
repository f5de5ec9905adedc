/*
 * A QApplication that installs the value wheel guard and catches exceptions that escape event
 * handling.
 */
#include "app/mainwindow/TApplication.h"

#include "app/dialogs/TValueWheelGuard.h"

#include <cstdio>
#include <exception>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Before any window exists, so that it serves every form.
    new TValueWheelGuard(*this);
}

// The exception is reported on stderr and the event counts as not handled, so the event loop goes
// on running.
bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "circlewright: a command failed: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "circlewright: a command failed\n");
    }
    return false;
}
