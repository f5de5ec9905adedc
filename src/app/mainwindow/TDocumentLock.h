#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Tells other windows that a graph file is open in this one: a hidden lock file beside it,
// ".NAME.lock", that names this process. A crash leaves no stuck lock: the lock of a process that
// no longer runs is taken over.
class TDocumentLock
{
public:
    // Tries to lock the file.
    explicit TDocumentLock(const QString& fileName);
    ~TDocumentLock();
    TDocumentLock(const TDocumentLock&) = delete;
    TDocumentLock& operator=(const TDocumentLock&) = delete;

    const QString& FileName() const { return FFileName; }
    // This window holds the lock.
    bool Held() const;
    // Another running program holds it: the file is open in another window.
    bool HeldElsewhere() const { return FElsewhere; }
    // The window opened the file although another window holds it, for reading only or not.
    bool ReadOnly = false;

    static QString LockFileName(const QString& fileName);

    // The lock with which a window that holds current opens the file: current itself (taken out
    // of it) when it is on that file, else a new one. When another window holds the file the user
    // chooses to open it read-only or anyway; none when the user cancels.
    static std::unique_ptr<TDocumentLock> ForOpening(const QString& fileName, std::unique_ptr<TDocumentLock>& current);
    // Whether a window that holds current may write the file: not, after telling the user, when
    // another window holds it. A new lock that the window is to hold once the file is written
    // comes back in claimed.
    static bool ForSaving(const QString& fileName, const TDocumentLock* current, std::unique_ptr<TDocumentLock>& claimed);

private:
    QString FFileName;
    std::unique_ptr<QLockFile> FLock;
    bool FElsewhere = false;
};
