/*
 * Connects to the X display before Qt does, and retries every tenth of a second until the patience
 * runs out. The platform and display are read from QT_QPA_PLATFORM and DISPLAY first, then from
 * the -platform and -display arguments. Before each new try, Release frees the connection from the
 * failed one. When the constructor gives up, it marks the display unreached and writes one line to
 * standard error.
 */
#include "app/mainwindow/TDisplayConnection.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr std::chrono::milliseconds kRetry{100};

// The display Qt's X platform would connect to; false when Qt is told to use another platform.
bool XDisplayOf(int argc, char** argv, std::string& display)
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* named = std::getenv("DISPLAY");
    display = named ? named : "";
    // The bound i + 1 < argc skips the last argument, which has no value after it. A later
    // -platform or -display overrides both an earlier one and the environment.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0)
            platform = argv[i + 1];
        else if (std::strcmp(argv[i], "-display") == 0)
            display = argv[i + 1];
    }
    // The X platform is taken when no platform is named or when the name begins with xcb, so "xcb"
    // itself and any longer name starting with it count.
    return !platform || !*platform || std::strncmp(platform, "xcb", 3) == 0;
}

} // namespace

TDisplayConnection::TDisplayConnection(int argc, char** argv, std::chrono::milliseconds patience)
{
    std::string display;
    if (!XDisplayOf(argc, argv, display))
        return;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // An empty display name passes null, and xcb_connect then reads DISPLAY itself.
        FConnection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
        // Each failed try still returns a connection object, and Release frees it before the next
        // try.
        if (xcb_connection_has_error(FConnection) == 0)
            return;
        Release();
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(kRetry);
    }
    // Only the path where the deadline has passed reaches this line, because a successful
    // connection returns from inside the loop.
    FReached = false;
    std::fprintf(stderr, "Circlewright: cannot connect to the display \"%s\".\n", display.c_str());
}

void TDisplayConnection::Release()
{
    // Also a connection that failed must be freed.
    if (FConnection)
        xcb_disconnect(FConnection);
    FConnection = nullptr;
}
