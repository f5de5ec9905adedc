#pragma once

#include <sys/resource.h>

#include <csignal>

// While it lives, no file of this process may grow beyond a few bytes: every save fails with
// the system's reason, as on a full disk. Unlike a read-only folder this holds for root too.
class TRefusedWrites
{
public:
    TRefusedWrites()
    {
        getrlimit(RLIMIT_FSIZE, &FPrevious);
        FPreviousSignal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit tiny{16, FPrevious.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~TRefusedWrites()
    {
        setrlimit(RLIMIT_FSIZE, &FPrevious);
        std::signal(SIGXFSZ, FPreviousSignal);
    }
    TRefusedWrites(const TRefusedWrites&) = delete;
    TRefusedWrites& operator=(const TRefusedWrites&) = delete;

private:
    rlimit FPrevious{};
    void (*FPreviousSignal)(int) = nullptr;
};
