/*
 * Runs a piece of work on its own thread while the caller's thread waits, first quietly for up to
 * half a second, then behind a modal progress dialog that a timer updates from the work's
 * TProgress. Cancel ends the dialog, and the result is passed to the work through
 * progress.Cancelled.
 */
#include "app/dialogs/BackgroundWork.h"

#include "app/dialogs/DialogRunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>

namespace {

// Shorter work shows no dialog at all.
constexpr int kQuietMilliseconds = 500;
constexpr int kPollMilliseconds = 30;

} // namespace

TWorkEnd RunInBackground(QWidget* parent, const QString& label, const std::function<void(TProgress&)>& work)
{
    TProgress progress;
    std::exception_ptr failure;
    // The thread refers to progress and failure on this stack, so it is joined before the function
    // returns or rethrows.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    thread->start();

    // The window repaints but takes no input while it waits, so nothing changes under the work.
    QElapsedTimer waited;
    waited.start();
    // Waits in 30 ms steps until the work ends or 500 ms pass.
    while (!thread->wait(kPollMilliseconds) && waited.elapsed() < kQuietMilliseconds)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    bool cancelled = false;
    if (!thread->isFinished()) {
        QProgressDialog dialog(label, QStringLiteral("Cancel"), 0, 100, parent);
        dialog.setWindowTitle(label);
        // The window manager puts the title beside its buttons: room for both.
        dialog.setMinimumWidth(dialog.fontMetrics().horizontalAdvance(label) + 160);
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setMinimumDuration(0);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
            // A relaxed load is enough for a percentage that is only shown; once the thread has
            // finished, the timer accepts the dialog.
            dialog.setValue(progress.Percent.load(std::memory_order_relaxed));
            if (thread->isFinished())
                dialog.accept();
        });
        poll.start(kPollMilliseconds);
        cancelled = DialogRunner().Exec(dialog) != QDialog::Accepted;
        progress.Cancelled = cancelled;
    }
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
    return cancelled || progress.IsCancelled() ? TWorkEnd::Cancelled : TWorkEnd::Done;
}
