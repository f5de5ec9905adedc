#pragma once

#include <chrono>

struct xcb_connection_t;

// A connection to the program's X display, made before Qt makes its own. Qt ends a program with an
// abort when it cannot connect, and an X server that resets because its last client left turns
// newcomers away for a moment: this connection waits for the display, and is held until Qt is
// connected, so that the server has a client all the time and does not reset under Qt.
class TDisplayConnection
{
public:
    // Waits up to the patience; at once when the window goes elsewhere (another platform named by
    // QT_QPA_PLATFORM or -platform).
    TDisplayConnection(int argc, char** argv, std::chrono::milliseconds patience);
    ~TDisplayConnection() { Release(); }
    TDisplayConnection(const TDisplayConnection&) = delete;
    TDisplayConnection& operator=(const TDisplayConnection&) = delete;

    // False, after saying so on standard error, when the display never answered.
    bool Reached() const { return FReached; }
    // Once Qt holds a connection of its own.
    void Release();

private:
    xcb_connection_t* FConnection = nullptr;
    bool FReached = true;
};
