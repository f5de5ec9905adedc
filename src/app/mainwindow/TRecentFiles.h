#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;

// The graph files last opened or saved, newest first, kept in a section of the settings file and
// offered in a menu, one item each.
class TRecentFiles : public QObject
{
public:
    static constexpr int Count = 8;
    static inline const QString Section = QStringLiteral("RecentFiles");

    TRecentFiles(QMenu& menu, const QString& iniFile, QObject* parent = nullptr);

    // A file was chosen in the menu.
    std::function<void(const QString&)> OnChosen;

    const QStringList& Files() const { return FFiles; }
    // The file goes to the top of the list (once), the oldest beyond Count off it.
    void Add(const QString& fileName);
    void Remove(const QString& fileName);

private:
    void Save() const;
    void Fill();

    QMenu& FMenu;
    QString FIniFile;
    QStringList FFiles;
};
