#include "app/mainwindow/TAutoSave.h"

#include "MainWindowTestSupport.h"
#include "view/TGraphDocument.h"

#include <QLockFile>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The id of a process that has ended.
qint64 EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

class RecoveryFolderTest : public MainWindowTest
{
protected:
    QString Base(qint64 pid, int number) const
    {
        return QStringLiteral("%1/recovery-%2-%3").arg(RecoveryFolder()).arg(pid).arg(number);
    }
    static void Write(const QString& fileName, const QByteArray& bytes)
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The lock of a killed program: what QLockFile writes, naming a process that has ended.
    void StaleLock(const QString& base)
    {
        QFile own(window.AutoSave().OwnBase() + ".lock");
        ASSERT_TRUE(own.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = own.readAll().split('\n');
        lines[0] = QByteArray::number(EndedProcess());
        Write(base + ".lock", lines.join('\n'));
    }
    void Copy(const QString& base, const QStringList& persons)
    {
        QFile::copy(GraphFile("copy.eng", persons), base + ".eng");
    }
    static QStringList Sorted(QStringList names)
    {
        names.sort();
        return names;
    }
    QStringList Files() const { return QDir(RecoveryFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

TEST_F(RecoveryFolderTest, AStartRemovesWhatKilledProgramsLeftAndOffersOnlyTheirCopies)
{
    const QString own = QFileInfo(window.AutoSave().OwnBase()).fileName();
    // A hundred programs killed before they wrote a copy; some had written a description or
    // were killed in the middle of a write.
    for (int i = 0; i < 100; ++i) {
        const QString base = Base(EndedProcess(), 1000 + i);
        StaleLock(base);
        if (i % 10 == 0)
            Write(base + ".ini", "[Recovery]\r\nOriginal=gone.eng\r\n");
        if (i % 25 == 0)
            Write(base + ".eng.Xq3ZtA", "half a copy");
    }
    // A program that still runs, with its copy.
    const QString live = Base(QCoreApplication::applicationPid(), 7);
    QLockFile liveLock(live + ".lock");
    ASSERT_TRUE(liveLock.tryLock(0));
    Copy(live, {"Live"});
    // A killed program's copy, and one killed between its copy and its description.
    const QString orphan = Base(EndedProcess(), 8);
    StaleLock(orphan);
    Copy(orphan, {"Zoe"});
    Write(orphan + ".ini", "[Recovery]\r\nOriginal=/home/friends.eng\r\nTime=2000-01-01T10:00:00\r\n");
    const QString unnamed = Base(EndedProcess(), 9);
    StaleLock(unnamed);
    Copy(unnamed, {"Yan"});
    ASSERT_EQ(Files().size(), 100 + 10 + 4 + 2 + 3 + 2 + 1);

    dialogs.Answer(3);
    dialogs.Answer(3);
    EXPECT_FALSE(window.OfferRecovery());
    ASSERT_EQ(Questions().size(), 2) << "the live program's copy is not offered";
    EXPECT_TRUE(Questions()[0].contains("\"friends.eng\" from")) << Questions()[0].toStdString();
    EXPECT_TRUE(Questions()[1].contains("\"Untitled\" from")) << "a copy without description is still offered";
    const QString orphanName = QFileInfo(orphan).fileName();
    const QString unnamedName = QFileInfo(unnamed).fileName();
    const QString liveName = QFileInfo(live).fileName();
    EXPECT_EQ(Files(), Sorted({orphanName + ".eng", orphanName + ".ini", unnamedName + ".eng", liveName + ".eng",
                               liveName + ".lock", own + ".lock"}));

    // Discarded, a copy goes with everything of its program.
    dialogs.Answer(2);
    dialogs.Answer(2);
    EXPECT_FALSE(window.OfferRecovery());
    EXPECT_EQ(Files(), Sorted({liveName + ".eng", liveName + ".lock", own + ".lock"}));
}

TEST_F(RecoveryFolderTest, ARestoredUntitledCopyLeavesNoMarkInTheCurrentFolder)
{
    // A copy without description, of an untitled network.
    const QString orphan = Base(EndedProcess(), 5);
    StaleLock(orphan);
    Copy(orphan, {"Zoe"});
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    dialogs.Answer(1);
    const bool restored = window.OfferRecovery();
    QDir::setCurrent(current);
    ASSERT_TRUE(restored);
    EXPECT_EQ(window.CurrentFileName(), TGraphDocument::Untitled);
    EXPECT_EQ(model().NodeCount(), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(".Untitled.lock")));
}

} // namespace
