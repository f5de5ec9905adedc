/*
 * Decides where the program's settings files, recovery copies and temporary files live.
 * SettingsFilePath and RecoveryFolder first look at the folder stored by SetSettingsDirectory;
 * when none is stored, SettingsFilePathIn chooses between the program's folder and the user's
 * configuration folder, seeding a missing user file from its template. Paths are worked out at
 * each call, so a folder set later applies only to paths asked for after it.
 */
#include "app/SettingsFiles.h"

#include "foundation/AtomicFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString gSettingsDirectory;

} // namespace

void SetSettingsDirectory(const QString& directory)
{
    gSettingsDirectory = directory;
}

QString SettingsFilePathIn(const QString& programDirectory, const QString& userDirectory, const QString& fileName)
{
    const QDir programDir(programDirectory);
    // A package's folder is the package manager's even where the administrator may write: files
    // left there would outlive the package's removal.
    const QString canonical = QFileInfo(programDir.path()).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, which then counts as not
    // packaged.
    const bool packaged = canonical.startsWith(QLatin1String("/usr/"));
    if (!packaged && QFileInfo(programDir.path()).isWritable())
        return programDir.filePath(fileName);
    const QDir userDir(userDirectory);
    const QString path = userDir.filePath(fileName);
    if (!QFileInfo::exists(path)) {
        MakePrivateFolder(userDir.path());
        // The template of "name.ini" is "name.in_".
        QString templateName = fileName;
        // chop drops the last character, and an underscore takes its place in the copy below.
        templateName.chop(1);
        // An installed template is read-only; the user's copy must not be.
        if (QFile::copy(programDir.filePath(templateName + QLatin1Char('_')), path))
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
    // The path comes back whether or not the copy succeeded, so it may name a file not yet made.
    return path;
}

QString ProgramDirectory()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString SettingsFilePath(const QString& fileName)
{
    // An empty stored folder means none is set.
    if (!gSettingsDirectory.isEmpty())
        return QDir(gSettingsDirectory).filePath(fileName);
    return SettingsFilePathIn(QCoreApplication::applicationDirPath(),
                              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), fileName);
}

QString RecoveryFolder()
{
    const QString base = gSettingsDirectory.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                                      : gSettingsDirectory;
    return QDir(base).filePath(QStringLiteral("recovery"));
}

QString ProgramIniPath()
{
    return SettingsFilePath(QStringLiteral("Circlewright.ini"));
}

QString TemporaryFilePath(const QString& fileName)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(fileName);
}
