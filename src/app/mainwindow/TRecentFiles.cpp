#include "app/mainwindow/TRecentFiles.h"

#include "settings/TIniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

QString Key(int i)
{
    return QStringLiteral("File%1").arg(i + 1);
}

// Paths are compared as the file system does; a file named twice with other separators is one.
bool SameFile(const QString& a, const QString& b)
{
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace

TRecentFiles::TRecentFiles(QMenu& menu, const QString& iniFile, QObject* parent)
    : QObject(parent)
    , FMenu(menu)
    , FIniFile(iniFile)
{
    const TIniFile ini(iniFile);
    for (int i = 0; i < Count; ++i) {
        const QString file = ini.ReadString(Section, Key(i), QString());
        if (!file.isEmpty() && !FFiles.contains(file))
            FFiles.append(file);
    }
    Fill();
}

void TRecentFiles::Add(const QString& fileName)
{
    FFiles.removeIf([&](const QString& file) { return SameFile(file, fileName); });
    FFiles.prepend(QDir::cleanPath(fileName));
    while (FFiles.size() > Count)
        FFiles.removeLast();
    Save();
    Fill();
}

void TRecentFiles::Remove(const QString& fileName)
{
    FFiles.removeIf([&](const QString& file) { return SameFile(file, fileName); });
    Save();
    Fill();
}

void TRecentFiles::Save() const
{
    TIniFile ini(FIniFile);
    ini.EraseSection(Section);
    for (int i = 0; i < FFiles.size(); ++i)
        ini.WriteString(Section, Key(i), FFiles[i]);
    ini.UpdateFile();
}

void TRecentFiles::Fill()
{
    FMenu.clear();
    for (int i = 0; i < FFiles.size(); ++i) {
        const QString file = FFiles[i];
        // "&1 friends.eng": the number is the key that chooses it.
        QAction* item = FMenu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(file).fileName()));
        item->setToolTip(QDir::toNativeSeparators(file));
        item->setStatusTip(item->toolTip());
        // Queued: opening the file refills this menu, which deletes the item that was chosen.
        connect(
            item, &QAction::triggered, this,
            [this, file] {
                if (OnChosen)
                    OnChosen(file);
            },
            Qt::QueuedConnection);
    }
    FMenu.setToolTipsVisible(true);
    FMenu.setEnabled(!FFiles.isEmpty());
}
