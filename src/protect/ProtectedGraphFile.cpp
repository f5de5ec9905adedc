/*
 * Reads and writes graph files either plain or sealed with a key made from a password, and asks
 * the user for passwords. Writing builds the whole graph in memory, seals it when a TProtection is
 * given, and replaces the file in one atomic write. Reading checks the leading bytes first: plain
 * files go to ReadGraphFile, and protected ones are opened fully in memory and then parsed from a
 * buffer. UnlockFile reads only the header and derives a key from each typed password. It returns
 * the first key that Fits accepts, and that key is what ReadStoredGraph and WriteStoredGraph take.
 */
#include "protect/ProtectedGraphFile.h"

#include "foundation/TProgressDevice.h"
#include "foundation/UserDialogs.h"
#include "protect/ProtectedFile.h"
#include "settings/GraphFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <new>
#include <optional>

namespace {

// Number of passwords UnlockFile accepts before it gives up; it also decides which attempt gets
// the last-try notice.
constexpr int kTries = 3;

// With most below zero the whole file is read; otherwise at most that many bytes are read, so
// probing a large file costs only its first bytes. A file that cannot be opened throws
// EStreamError, which the callers here turn into false or a warning.
QByteArray ReadWhole(const QString& fileName, qint64 most = -1)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EStreamError(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, file.errorString()));
    return most < 0 ? file.readAll() : file.read(most);
}

// The password typed, in locked memory.
std::optional<TSecret> Ask(const TPasswordQuestion& question)
{
    std::optional<TSecret> password;
    // The callback copies the typed bytes straight into a TSecret, so the password is kept here
    // only in locked memory; a dialog that returns false gives nullopt.
    if (!UserDialogs().AskPassword(question, [&](QByteArrayView typed) { password = TSecret::CopyOf(typed); }))
        return std::nullopt;
    return password;
}

} // namespace

bool IsProtectedFile(const QString& fileName)
{
    try {
        // Only as many bytes as the magic are read. An unreadable file counts as not protected, so
        // ReadStoredGraph hands it to ReadGraphFile, which then reports the open error.
        return ProtectedFile::IsProtected(ReadWhole(fileName, ProtectedFile::Magic.size()));
    } catch (const EStreamError&) {
        return false;
    }
}

bool IsProtectedFileName(const QString& fileName)
{
    return fileName.endsWith(ProtectedFile::Extension, Qt::CaseInsensitive);
}

void WriteStoredGraph(const QString& fileName, const TGraphHeader& header, const TEgoNetDisplaySettings& settings,
                      TEgoNetModel& model, const TProtection* protection, TNewFile access)
{
    // Sealed in memory: no plain byte of a protected network reaches the disk.
    QByteArray bytes = GraphFileBytes(header, settings, model);
    // With no protection the plain bytes are written as they are.
    if (protection)
        bytes = ProtectedFile::Seal(bytes, *protection);
    QString error;
    if (!WriteFileAtomically(fileName, bytes, error, access))
        throw EStreamError(QStringLiteral("Cannot save \"%1\": %2").arg(fileName, error));
}

bool ReadStoredGraph(const QString& fileName, TGraphHeader& header, TEgoNetDisplaySettings& settings,
                     TEgoNetModel& model, TProgress* progress, const TProtection* protection)
{
    if (!IsProtectedFile(fileName))
        return ReadGraphFile(fileName, header, settings, model, progress);
    const QString name = QFileInfo(fileName).fileName();
    // A protected file with no key given is reported as a wrong password before any of it is
    // decoded.
    if (!protection)
        throw EProtectedFile(EProtectedFile::TReason::WrongPassword,
                             QStringLiteral("\"%1\" is protected by a password.").arg(name));
    // The whole file is opened before parsing starts, so if Open throws, header, settings and
    // model are left untouched.
    QByteArray plain = ProtectedFile::Open(ReadWhole(fileName), *protection, name);
    QBuffer buffer(&plain);
    buffer.open(QIODevice::ReadOnly);
    if (!progress)
        return ReadGraph(buffer, header, settings, model);
    // Progress counts the opened buffer, not the file on disk.
    TProgressDevice counted(buffer, *progress);
    return ReadGraph(counted, header, settings, model);
}

std::shared_ptr<TProtection> UnlockFile(const QString& fileName, const QString& shownAs)
{
    const QString name = QFileInfo(shownAs.isEmpty() ? fileName : shownAs).fileName();
    TProtectedHeader header;
    try {
        // Only the smallest file's worth of bytes is read, which is enough for the salt and
        // parameters used below without loading the network.
        header = ProtectedFile::ReadHeader(ReadWhole(fileName, TProtectedHeader::SmallestFile), name);
    } catch (const EStreamError& error) {
        UserDialogs().Show(error.Message(), TMessageKind::Warning);
        return nullptr;
    }
    TPasswordQuestion question{QStringLiteral("Protected Network"),
                               QStringLiteral("\"%1\" is protected by a password. Enter the password to open it.")
                                   .arg(name),
                               QString(), false};
    // Trace with kTries 3: a wrong first attempt gives 2 < 3, so "Try again"; a wrong second
    // attempt gives 3 < 3 false, so the last-try notice; after a wrong third attempt the loop ends
    // and the final warning is shown.
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        const std::optional<TSecret> password = Ask(question);
        if (!password)
            return nullptr;
        std::shared_ptr<TProtection> key;
        try {
            // Each attempt derives with the file's own salt and parameters, so each costs the full
            // key work the file asks for.
            key = TProtection::Derive(*password, header.Params, header.Salt);
        } catch (const std::bad_alloc&) {
            // Lack of memory is not a wrong password, so the loop ends at once. The default 65536
            // KiB, for example, is shown as 64 MiB.
            UserDialogs().Show(QStringLiteral("\"%1\" cannot be opened here: its key needs %2 MiB of memory, which "
                                              "this computer cannot give now.")
                                   .arg(name)
                                   .arg(header.Params.MemoryKiB / 1024),
                               TMessageKind::Warning);
            return nullptr;
        }
        // Only the header read above and the key are given to Fits, so no more of the file is read
        // per attempt.
        if (ProtectedFile::Fits(header, *key))
            return key;
        question.Problem = attempt + 1 < kTries ? QStringLiteral("Wrong password. Try again.")
                                                : QStringLiteral("Wrong password. This is the last try.");
    }
    UserDialogs().Show(QStringLiteral("Wrong password: \"%1\" was not opened.").arg(name), TMessageKind::Warning);
    return nullptr;
}

std::shared_ptr<TProtection> AskNewProtection(const QString& title, const QString& message)
{
    const std::optional<TSecret> password = Ask({title, message, QString(), true});
    // An empty password counts as cancelling, so no key is ever made from it.
    if (!password || password->IsEmpty())
        return nullptr;
    return TProtection::Create(*password);
}

bool AcceptPlainOutput(TProtection* protection)
{
    // Once the warning has been accepted it is not shown again for this key.
    if (!protection || protection->PlainOutputAccepted)
        return true;
    // A refusal leaves the flag false, so the next plain output asks again.
    protection->PlainOutputAccepted =
        UserDialogs().Ask(QStringLiteral("This network is protected by a password, but what you export, save as a "
                                         "picture or print is not: it is written as a plain file that anyone who can "
                                         "read the file can read.\r\n\r\nGo on?"),
                          TMessageKind::Warning, {QStringLiteral("Go on"), QStringLiteral("Cancel")}) == 1;
    return protection->PlainOutputAccepted;
}
