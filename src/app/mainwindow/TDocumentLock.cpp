/*
 * Wraps a QLockFile kept beside the graph file, and decides whether another window's lock stands
 * in the way when a window opens or saves a file. The constructor tries the lock once without
 * waiting. FElsewhere is set only when the lock failed because another process holds it, so any
 * other failure leaves both Held and HeldElsewhere false. ForOpening reuses the window's own lock
 * on the same file and asks the user when there is a clash. ForSaving takes a fresh lock for any
 * file other than the window's own writable one.
 */
#include "app/mainwindow/TDocumentLock.h"

#include "app/WindowHelpers.h"
#include "foundation/AtomicFileWriter.h"
#include "foundation/UserDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

TDocumentLock::TDocumentLock(const QString& fileName)
    : FFileName(fileName)
    , FLock(std::make_unique<QLockFile>(LockFileName(fileName)))
{
    // Only a dead owner makes a lock stale, however long the file has been open.
    FLock->setStaleLockTime(0);
    // tryLock(0) returns at once rather than waiting. Only a lock file that was actually taken is
    // passed to MakeFilePrivate.
    if (FLock->tryLock(0))
        MakeFilePrivate(LockFileName(fileName));
    else
        FElsewhere = FLock->error() == QLockFile::LockFailedError;
}

TDocumentLock::~TDocumentLock() = default;

bool TDocumentLock::Held() const
{
    return FLock->isLocked();
}

QString TDocumentLock::LockFileName(const QString& fileName)
{
    const QFileInfo file(fileName);
    // Example: "/home/a/net.graph" gives "/home/a/.net.graph.lock", in the same directory as the
    // file.
    return file.dir().filePath(QStringLiteral(".%1.lock").arg(file.fileName()));
}

std::unique_ptr<TDocumentLock> TDocumentLock::ForOpening(const QString& fileName, std::unique_ptr<TDocumentLock>& current)
{
    // When the file is the same, current is moved out, so the caller's pointer is null afterwards.
    auto lock = current && current->FileName() == fileName ? std::move(current) : std::make_unique<TDocumentLock>(fileName);
    if (!lock->HeldElsewhere())
        return lock;
    const int answer = AskWithCaptions(
        QStringLiteral("\"%1\" is already open in another window.\r\n\r\nOpen it read-only, or open it anyway?")
            .arg(QFileInfo(fileName).fileName()),
        TMessageKind::Confirmation, {QStringLiteral("Read-only"), QStringLiteral("Open anyway"), QStringLiteral("Cancel")});
    // Answers 1 and 2 are the first two captions. Any other answer, such as Cancel, returns null
    // and opens nothing.
    if (answer != 1 && answer != 2)
        return nullptr;
    lock->ReadOnly = answer == 1;
    return lock;
}

bool TDocumentLock::ForSaving(const QString& fileName, const TDocumentLock* current, std::unique_ptr<TDocumentLock>& claimed)
{
    // The window's own file, held or opened anyway, is written without another lock.
    if (current && current->FileName() == fileName && !current->ReadOnly)
        return true;
    // A read-only window saving its own file also gets here. While the other window still holds
    // the lock, that save is refused.
    claimed = std::make_unique<TDocumentLock>(fileName);
    if (!claimed->HeldElsewhere())
        return true;
    claimed.reset();
    // The other window would write its own network over this one's.
    UserDialogs().Show(QStringLiteral("\"%1\" is open in another window. Close it there first, or save under another name.")
                           .arg(QFileInfo(fileName).fileName()),
                       TMessageKind::Warning);
    return false;
}
