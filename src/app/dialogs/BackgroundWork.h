#pragma once

#include "foundation/TProgress.h"

#include <QString>

#include <functional>

class QWidget;

enum class TWorkEnd
{
    Done,
    Cancelled
};

// Runs work on a worker thread while the window keeps painting; the user's input waits meanwhile.
// Work that takes longer than half a second shows a progress dialog with the label and Cancel,
// which sets progress.Cancelled: the work is to stop soon after, and the caller throws away what it
// made. An exception of the work comes back on the caller's thread.
TWorkEnd RunInBackground(QWidget* parent, const QString& label, const std::function<void(TProgress&)>& work);
