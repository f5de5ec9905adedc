#include "app/mainwindow/TTerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace {

// The pair the handler writes into and the loop reads from; one object at a time owns it.
int gWake[2] = {-1, -1};

void Install(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace

TTerminationSignals::TTerminationSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent)
    , FOnSignal(std::move(onSignal))
{
    if (gWake[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gWake) != 0)
        return;
    FNotifier = new QSocketNotifier(gWake[1], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TTerminationSignals::Handle);
    Install(&TTerminationSignals::Caught);
}

TTerminationSignals::~TTerminationSignals()
{
    if (!FNotifier)
        return;
    Install(SIG_DFL);
    for (int& end : gWake)
        ::close(std::exchange(end, -1));
}

void TTerminationSignals::Caught(int)
{
    const char byte = 1;
    // Nothing else is safe in a handler; a full pipe means a wake-up is on its way anyway.
    [[maybe_unused]] const ssize_t written = ::write(gWake[0], &byte, 1);
}

void TTerminationSignals::Handle()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(gWake[1], &byte, 1);
    // A second signal while the first is handled changes nothing.
    FNotifier->setEnabled(false);
    if (FOnSignal)
        FOnSignal();
}
