/*
 * Searches the program's folder and two of its subfolders for the manual by parts of its name, and
 * opens what it finds with the desktop's default viewer. FindHelp tries each name key in turn
 * across all three folders; within a folder, FindHelpFile tries PDF before DOC. The readme in the
 * program folder is the last resort. OpenHelpFile tells the user about either kind of failure and
 * then returns false.
 */
#include "app/mainwindow/HelpFiles.h"

#include "app/WindowHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString FindHelpFile(const QString& dir, const QString& key)
{
    const QDir folder(dir);
    // For example, with both manual.doc and manual.pdf in dir, the PDF is returned.
    for (const char* pattern : {"*.PDF", "*.DOC"}) {
        // Name filters ignore case, as the manual may be "x.pdf" or "X.PDF".
        const QStringList entries = folder.entryList({QString::fromLatin1(pattern)}, QDir::Files | QDir::NoDotAndDotDot,
                                                     QDir::Unsorted);
        for (const QString& entry : entries)
            if (entry.contains(key, Qt::CaseInsensitive))
                return folder.filePath(entry);
    }
    return {};
}

QString FindHelp(const QString& programDir)
{
    // The folders are built by plain concatenation, which is why programDir must end in a
    // separator.
    const QStringList dirs{programDir, programDir + QStringLiteral("Help/"), programDir + QStringLiteral("Circlewright Help/")};
    // The longer key is tried in all three folders before the shorter one, so a full-name match in
    // a subfolder beats a shorter match in the program folder.
    for (const QString& key : {QStringLiteral("Circlewright User Manual"), QStringLiteral("User Manual")})
        for (const QString& dir : dirs)
            if (const QString hit = FindHelpFile(dir, key); !hit.isEmpty())
                return hit;
    const QString readme = programDir + QStringLiteral("Readme.rtf");
    return QFileInfo::exists(readme) ? readme : QString();
}

bool OpenHelpFile(const QString& programDir)
{
    const QString hit = FindHelp(programDir);
    if (hit.isEmpty()) {
        // The message names the folder followed by the expected PDF name, whichever files were
        // searched for.
        UserDialogs().Show(QStringLiteral("Help file not found: ") + programDir + HelpFileName, TMessageKind::Information);
        return false;
    }
    if (OpenWithDefaultViewer(hit))
        return true;
    // The reader hint appears only for a PDF that failed to open; a DOC or readme that fails to
    // open returns false without a message.
    if (hit.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        UserDialogs().Show(QStringLiteral("In order to view PDF help file you must have Adobe Acrobat Reader installed on "
                                          "your system. Please visit the maker's web site, https://get.adobe.com/reader/, "
                                          "to download and install free Adobe Reader\u00AE software."),
                           TMessageKind::Information);
    return false;
}
