#include "foundation/AtomicFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr qint64 kChunk = 64 * 1024;

// The rename is only durable once the folder itself is on disk.
void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// QSaveFile copies the old file's permissions but makes the new one ours: the owner and group go
// back where we may give them (root may, a member of the group may give the group). The mode is
// set again afterwards, as a change of owner clears set-ID bits.
void KeepOwner(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0)
        return;
    ::fchmod(fd, old.st_mode & 07777);
}

} // namespace

bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, QString& error, TNewFile access,
                         const std::function<void(qint64)>& afterChunk)
{
    struct stat old {};
    const bool replacing = ::stat(QFile::encodeName(fileName).constData(), &old) == 0;
    QSaveFile file(fileName);
    // Unbuffered, so every failed write is seen here and not lost in a final flush that
    // would still report success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = file.errorString();
        return false;
    }
    // Before a byte is written: no one else may read what the program keeps for itself.
    if (replacing)
        KeepOwner(file.handle(), old);
    else if (access == TNewFile::OwnerOnly)
        ::fchmod(file.handle(), kOwnerOnly);
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 size = std::min(kChunk, qint64(bytes.size()) - written);
        // A short write is no failure yet, and Qt keeps no reason for it: the write of the rest
        // fails and says why the disk takes no more.
        const qint64 n = file.write(bytes.constData() + written, size);
        if (n <= 0) {
            error = file.errorString();
            file.cancelWriting();
            return false;
        }
        written += n;
        if (afterChunk)
            afterChunk(written);
    }
    if (::fdatasync(file.handle()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    // The new content is in place either way; a folder that cannot be synced only makes the
    // rename less certain to survive a power cut, which is no reason to report a failure.
    SyncFolder(QFileInfo(fileName).absolutePath());
    return true;
}

bool MakePrivateFolder(const QString& folder)
{
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    QStringList missing;
    for (QString at = path; !QFileInfo::exists(at) && at != QDir::rootPath(); at = QFileInfo(at).path())
        missing.prepend(at);
    for (const QString& part : std::as_const(missing))
        if (::mkdir(QFile::encodeName(part).constData(), S_IRWXU) != 0 && errno != EEXIST)
            return false;
    return QFileInfo(path).isDir() && ::chmod(QFile::encodeName(path).constData(), S_IRWXU) == 0;
}

void MakeFilePrivate(const QString& fileName)
{
    ::chmod(QFile::encodeName(fileName).constData(), kOwnerOnly);
}
