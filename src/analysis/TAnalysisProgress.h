#pragma once

#include "foundation/TProgress.h"

#include <QString>

#include <atomic>
#include <functional>
#include <stdexcept>

// What a long computation of the network reports while it runs, and how it is stopped: the
// computation calls OnProgress on its own thread with the percentage done (0 to 100, each value
// once, rising), and polls Cancelled between and within its steps. Cancel may be called from
// any thread.
class TAnalysisProgress
{
public:
    std::function<void(int percent)> OnProgress;
    // The progress of the window that runs the computation: its cancel counts as well.
    const TProgress* Window = nullptr;

    void Cancel() { FCancelled = true; }
    bool Cancelled() const { return FCancelled || (Window && Window->IsCancelled()); }

private:
    std::atomic<bool> FCancelled = false;
};

// A computation stopped by TAnalysisProgress::Cancel; nothing it would have changed is changed.
class EAnalysisCancelled : public std::runtime_error
{
public:
    EAnalysisCancelled();
};

// A computation that could not be carried out; the message says why.
class EAnalysisError : public std::runtime_error
{
public:
    explicit EAnalysisError(const QString& message) : std::runtime_error(message.toStdString()) {}
};
