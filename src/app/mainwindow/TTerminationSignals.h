#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Logout, shutdown and `kill` end a program with SIGTERM or SIGHUP, which by default end it at
// once: no recovery copy, lock files left behind. While this object lives, either signal
// instead runs the handler on the event loop (a signal handler itself may do next to nothing,
// so it only writes a byte that wakes the loop).
class TTerminationSignals : public QObject
{
public:
    explicit TTerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    // The signals end the program at once again.
    ~TTerminationSignals() override;
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

private:
    static void Caught(int signal);
    void Handle();

    std::function<void()> FOnSignal;
    QSocketNotifier* FNotifier = nullptr;
};
