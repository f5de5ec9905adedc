#pragma once

#include <atomic>
#include <functional>

// What a long piece of work on a worker thread tells the window (how far it is) and what the
// window tells the work (stop).
struct TProgress
{
    std::atomic<int> Percent{0};
    std::atomic<bool> Cancelled{false};

    void Report(int percent) { Percent.store(percent, std::memory_order_relaxed); }
    bool IsCancelled() const { return Cancelled.load(std::memory_order_relaxed); }
};

// A piece of long work, and what runs it: true when the work ran to its end, false when the user
// cancelled it.
using TLongWork = std::function<void(TProgress&)>;
using TWorkRunner = std::function<bool(const TLongWork&)>;
