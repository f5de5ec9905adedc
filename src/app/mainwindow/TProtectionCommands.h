#pragma once

#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;
class TGraphDocument;
class TProtection;

// File > "Protect With Password...", "Change Password..." and "Remove Password": each saves the
// network with the new protection (a protected network as ".engx", a plain one as ".eng"), and
// leaves it as it was when the user cancels or the save fails. The items are made here and put
// into the File menu given, before the item given.
class TProtectionCommands
{
public:
    TProtectionCommands(QWidget& window, TGraphDocument& document, QMenu& fileMenu, QAction* before);

    // Saves the network to the file as the window's Save does; whether it was saved.
    std::function<bool(const QString&)> SaveTo;
    // A short word of what was done, for the status bar.
    std::function<void(const QString&)> OnDone;

    void Protect();
    void ChangePassword();
    void RemovePassword();

    QAction& ProtectAction() const { return *FProtect; }
    QAction& ChangeAction() const { return *FChange; }
    QAction& RemoveAction() const { return *FRemove; }

private:
    // Only what fits the network is offered: protecting it, or changing or removing its password.
    void UpdateItems();
    // The current file's name with the extension, Untitled's too.
    QString NameWith(const QString& extension) const;
    // Saves with the protection made current, giving back the old one when the save fails.
    bool SaveWith(std::shared_ptr<TProtection> key, const QString& fileName);

    QWidget& FWindow;
    TGraphDocument& FDocument;
    QAction* FProtect;
    QAction* FChange;
    QAction* FRemove;
};
