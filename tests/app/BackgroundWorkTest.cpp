#include "app/dialogs/BackgroundWork.h"

#include "common/ScriptedDialogRunner.h"

#include <QProgressDialog>
#include <QThread>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Work that runs until it is told to stop or a time has passed.
void Busy(TProgress& progress, int milliseconds)
{
    for (int i = 0; i < milliseconds / 10 && !progress.IsCancelled(); ++i) {
        progress.Report(i * 1000 / milliseconds);
        QThread::msleep(10);
    }
}

TEST(BackgroundWorkTest, ShortWorkShowsNothingLongWorkAProgressThatCancels)
{
    TScriptedDialogRunner runner;
    int ran = 0;
    EXPECT_EQ(RunInBackground(nullptr, "Quick", [&](TProgress&) { ++ran; }), TWorkEnd::Done);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(runner.Shown(), 0);

    // The user cancels once the dialog shows; the work sees it and stops long before its end.
    bool stopped = false;
    runner.Then([](QDialog& dialog) {
        EXPECT_NE(qobject_cast<QProgressDialog*>(&dialog), nullptr);
        dialog.reject();
    });
    EXPECT_EQ(RunInBackground(nullptr, "Long",
                              [&](TProgress& progress) {
                                  Busy(progress, 20000);
                                  stopped = progress.IsCancelled();
                              }),
              TWorkEnd::Cancelled);
    EXPECT_TRUE(stopped);

    // Long work that ends closes its dialog by itself.
    runner.Then([](QDialog& dialog) { dialog.exec(); });
    EXPECT_EQ(RunInBackground(nullptr, "Ends", [](TProgress& progress) { Busy(progress, 800); }), TWorkEnd::Done);
}

TEST(BackgroundWorkTest, AFailureOfTheWorkComesBackToTheCaller)
{
    TScriptedDialogRunner runner;
    EXPECT_THROW(RunInBackground(nullptr, "Fails", [](TProgress&) { throw std::runtime_error("no"); }),
                 std::runtime_error);
}

} // namespace
