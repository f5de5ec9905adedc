#include "app/mainwindow/TAutoSave.h"

#include "app/WindowHelpers.h"
#include "foundation/AtomicFileWriter.h"
#include "foundation/StreamError.h"
#include "foundation/UserDialogs.h"
#include "settings/TIniFile.h"
#include "view/TEgoNetGraphDisplay.h"
#include "view/TGraphDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QLockFile>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace {

const QString kInfoSection = QStringLiteral("Recovery");
// Set when the copy was written as the system ended the program.
const QString kEndedKey = QStringLiteral("Ended");
// The files of one program's copy share the name "recovery-PID-MSECS" before their extension.
const QRegularExpression kBaseName(QStringLiteral("^(recovery-[0-9]+-[0-9]+)\\."));
// A drag in progress postpones the copy this long.
constexpr int kRetryMilliseconds = 1000;

std::unique_ptr<QLockFile> LockOf(const QString& base)
{
    auto lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    // Only a dead owner makes a lock stale, however old it is.
    lock->setStaleLockTime(0);
    return lock;
}

bool TryLock(QLockFile& lock, const QString& base)
{
    if (!lock.tryLock(0))
        return false;
    MakeFilePrivate(base + QStringLiteral(".lock"));
    return true;
}

// The copy and its description, and what a write cut short left of either. The lock goes with
// the QLockFile that holds it.
void RemoveFiles(const QString& base)
{
    const QFileInfo info(base);
    QDir folder = info.dir();
    for (const QString& name : folder.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        if (!name.endsWith(QStringLiteral(".lock")))
            folder.remove(name);
}

} // namespace

TAutoSave::TAutoSave(TGraphDocument& document, TEgoNetGraphDisplay& view, const QString& folder, int intervalSeconds)
    : FDocument(document)
    , FView(view)
    , FFolder(folder)
{
    // The copies hold the user's network: nobody else may even list them.
    MakePrivateFolder(folder);
    FBase = QDir(folder).filePath(QStringLiteral("recovery-%1-%2")
                                      .arg(QCoreApplication::applicationPid())
                                      .arg(QDateTime::currentMSecsSinceEpoch()));
    FLock = LockOf(FBase);
    TryLock(*FLock, FBase);
    FTimer.setInterval(std::max(1, intervalSeconds) * 1000);
    connect(&FTimer, &QTimer::timeout, this, &TAutoSave::Tick);
    FTimer.start();
}

TAutoSave::~TAutoSave()
{
    if (!FKept)
        Remove();
}

void TAutoSave::KeepForNextStart()
{
    FTimer.stop();
    FKept = FView.IsChanged() && WriteNow(false);
    if (!FKept) {
        Remove();
        return;
    }
    // The next start tells the user why the copy is there.
    TIniFile info(FBase + QStringLiteral(".ini"));
    info.WriteString(kInfoSection, kEndedKey, QStringLiteral("system"));
    info.UpdateFile();
}

void TAutoSave::Tick()
{
    if (!FView.IsChanged())
        return;
    // Never in the middle of a drag: the persons are between two places.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(kRetryMilliseconds, this, &TAutoSave::Tick);
        return;
    }
    WriteNow();
}

bool TAutoSave::WriteNow(bool tellUser)
{
    QString problem;
    try {
        // The description comes first: a program killed between the two writes leaves no copy
        // that does not say what it is a copy of.
        TIniFile info(FBase + QStringLiteral(".ini"));
        info.WriteString(kInfoSection, QStringLiteral("Original"), FDocument.FileName());
        info.WriteString(kInfoSection, QStringLiteral("Time"), QDateTime::currentDateTime().toString(Qt::ISODate));
        if (info.UpdateFile())
            FDocument.WriteCopy(FBase + QStringLiteral(".eng"));
        else
            problem = QStringLiteral("Cannot write \"%1\"").arg(FBase + QStringLiteral(".ini"));
    } catch (const EStreamError& error) {
        problem = error.Message();
    }
    if (problem.isEmpty()) {
        FWarned = false;
        return true;
    }
    if (!FWarned && tellUser) {
        FWarned = true;
        UserDialogs().Show(QStringLiteral("The recovery copy of your unsaved changes cannot be written:\r\n%1\r\n\r\n"
                                          "Save your work to keep it safe. This is not shown again until a copy "
                                          "can be written.")
                               .arg(problem),
                           TMessageKind::Warning);
    }
    return false;
}

void TAutoSave::Remove()
{
    RemoveFiles(FBase);
}

std::vector<TAutoSave::TCopy> TAutoSave::Orphans()
{
    std::vector<TCopy> copies;
    const QDir folder(FFolder);
    // A program may have been killed before it wrote a copy, or in the middle of a write: every
    // file of the folder names a program to look after, not only a description.
    std::set<QString> bases;
    for (const QString& name : folder.entryList({QStringLiteral("recovery-*")}, QDir::Files | QDir::Hidden))
        if (const auto match = kBaseName.match(name); match.hasMatch())
            bases.insert(folder.filePath(match.captured(1)));
    for (const QString& base : bases) {
        if (base == FBase || FOrphanLocks.count(base))
            continue;
        auto lock = LockOf(base);
        if (!TryLock(*lock, base))
            continue; // its program still runs
        const QFileInfo graph(base + QStringLiteral(".eng"));
        if (!graph.exists()) {
            // Nothing to recover: the files go now, the lock as lock goes.
            RemoveFiles(base);
            continue;
        }
        const TIniFile info(base + QStringLiteral(".ini"));
        const QDateTime time =
            QDateTime::fromString(info.ReadString(kInfoSection, QStringLiteral("Time"), QString()), Qt::ISODate);
        copies.push_back({base, info.ReadString(kInfoSection, QStringLiteral("Original"), TGraphDocument::Untitled),
                          time.isValid() ? time : graph.lastModified(),
                          info.ReadString(kInfoSection, kEndedKey, QString()) == QLatin1String("system")});
        FOrphanLocks[base] = std::move(lock);
    }
    std::sort(copies.begin(), copies.end(), [](const TCopy& a, const TCopy& b) { return a.Time < b.Time; });
    return copies;
}

void TAutoSave::Discard(const TCopy& copy)
{
    RemoveFiles(copy.Base);
    FOrphanLocks.erase(copy.Base);
}

void TAutoSave::Release(const TCopy& copy)
{
    FOrphanLocks.erase(copy.Base);
}

bool TAutoSave::OfferCopies(const std::function<bool(const TCopy&)>& restore)
{
    for (const TCopy& copy : Orphans()) {
        const QString name =
            copy.Original == TGraphDocument::Untitled ? copy.Original : QFileInfo(copy.Original).fileName();
        const QString why = copy.EndedBySystem
                                ? QStringLiteral("Circlewright was ended by the system (a logout, a shutdown) before the "
                                                 "changes to \"%1\" were saved. Its recovery copy from %2 holds them.")
                                : QStringLiteral("Circlewright was not closed properly. A recovery copy of \"%1\" from %2 "
                                                 "holds changes that were not saved.");
        const int answer = AskWithCaptions(
            why.arg(name, QLocale().toString(copy.Time, QLocale::ShortFormat)) +
                QStringLiteral("\r\n\r\nRestore it now, discard it, or decide later?"),
            TMessageKind::Confirmation, {QStringLiteral("Restore"), QStringLiteral("Discard"), QStringLiteral("Later")});
        if (answer == 2) {
            Discard(copy);
            continue;
        }
        if (answer != 1 || !restore(copy)) {
            Release(copy);
            continue;
        }
        Discard(copy);
        WriteNow();
        return true;
    }
    return false;
}
