/*
 * Adds three File menu commands that protect the open network with a password, change that
 * password or remove it, and each one ends in a save. Each command checks the document's current
 * protection, asks the user, then passes the new key to SaveWith. SaveWith sets the key on the
 * document and calls SaveTo, and it puts the previous key back if SaveTo is unset or returns
 * false. UpdateItems runs each time the File menu is about to show, so only the commands that fit
 * the current protection are enabled. Success is reported through OnDone.
 */
#include "app/mainwindow/TProtectionCommands.h"

#include "app/WindowHelpers.h"
#include "app/dialogs/FileDialogs.h"
#include "foundation/UserDialogs.h"
#include "protect/ProtectedFile.h"
#include "protect/ProtectedGraphFile.h"
#include "view/TGraphDocument.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {

QString FileNameOnly(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Appended to both password prompts, the new one and the changed one.
const QString kForgotten = QStringLiteral("Without the password nobody can open the network, you neither: a forgotten "
                                          "password cannot be recovered.");

} // namespace

TProtectionCommands::TProtectionCommands(QWidget& window, TGraphDocument& document, QMenu& fileMenu, QAction* before)
    : FWindow(window)
    , FDocument(document)
    , FProtect(new QAction(QStringLiteral("Protect With Password..."), &fileMenu))
    , FChange(new QAction(QStringLiteral("Change Password..."), &fileMenu))
    , FRemove(new QAction(QStringLiteral("Remove Password"), &fileMenu))
{
    // One separator goes above the three items and one between them and `before`, so the group is
    // set off on both sides.
    fileMenu.insertActions(before, {FProtect, FChange, FRemove});
    fileMenu.insertSeparator(FProtect);
    fileMenu.insertSeparator(before);
    QObject::connect(FProtect, &QAction::triggered, &window, [this] { Protect(); });
    QObject::connect(FChange, &QAction::triggered, &window, [this] { ChangePassword(); });
    QObject::connect(FRemove, &QAction::triggered, &window, [this] { RemovePassword(); });
    // The items are re-enabled each time the menu opens, so a protection change made by any path
    // shows without an explicit call.
    QObject::connect(&fileMenu, &QMenu::aboutToShow, &window, [this] { UpdateItems(); });
    // Sets the items' state before the menu is first shown.
    UpdateItems();
}

void TProtectionCommands::UpdateItems()
{
    const bool is = FDocument.Protection() != nullptr;
    FProtect->setEnabled(!is);
    FChange->setEnabled(is);
    FRemove->setEnabled(is);
}

QString TProtectionCommands::NameWith(const QString& extension) const
{
    // With ".engx", "/data/friends.eng" gives "/data/friends.engx", and a name that is not
    // absolute gives just "friends.engx". completeBaseName keeps inner dots, so "a.b.eng" becomes
    // "a.b.engx".
    const QFileInfo file(FDocument.FileName());
    // A network never saved has no folder yet: the dialog offers its own.
    const QString name = file.completeBaseName() + extension;
    return file.isAbsolute() ? file.dir().filePath(name) : name;
}

bool TProtectionCommands::SaveWith(std::shared_ptr<TProtection> key, const QString& fileName)
{
    // The former key is kept so that a failed save leaves the document exactly as before. An unset
    // SaveTo counts as a failure.
    std::shared_ptr<TProtection> former = FDocument.Protection();
    FDocument.SetProtection(std::move(key));
    if (SaveTo && SaveTo(fileName))
        return true;
    FDocument.SetProtection(std::move(former));
    return false;
}

void TProtectionCommands::Protect()
{
    FDocument.PauseLayout();
    // The guard repeats the menu's enabling, because the method is public and can be called
    // whatever the menu shows.
    if (FDocument.Protection())
        return;
    // Taken before saving so it still names the plain source file, which the deletion offer below
    // needs.
    const QString former = FDocument.FileName();
    auto key = AskNewProtection(
        QStringLiteral("Protect With Password"),
        QStringLiteral("Choose a password for \"%1\". The network is then saved protected by it, as a file ending in "
                       "\"%2\".\r\n\r\n%3")
            .arg(FileNameOnly(former), ProtectedFile::Extension, kForgotten));
    // A null key means the user cancelled, and nothing has changed yet.
    if (!key)
        return;
    const QString fileName = AskGraphToSave(&FWindow, NameWith(ProtectedFile::Extension));
    // An empty name means the file dialog was cancelled. A failed save restores the former
    // protection, which is none.
    if (fileName.isEmpty() || !SaveWith(std::move(key), fileName))
        return;
    // Success is reported before the deletion offer. The old file is offered for deletion only if
    // it differs from the new file, is a plain graph file that still exists, and the user picks
    // "Delete" (answer 1). A failed removal only warns, and the protection stays.
    if (OnDone)
        OnDone(QStringLiteral("Protected with a password: ") + FileNameOnly(fileName));
    // The plain file the network came from would still give it away.
    if (former != fileName && TGraphDocument::IsGraphFileName(former) && !IsProtectedFile(former) &&
        QFileInfo::exists(former) &&
        AskWithCaptions(QStringLiteral("The network is now protected in \"%1\", but the unprotected \"%2\" is still "
                                       "there. Delete it?\r\n\r\nCopies of it elsewhere (backups, other folders) stay "
                                       "readable.")
                            .arg(FileNameOnly(fileName), FileNameOnly(former)),
                        TMessageKind::Confirmation, {QStringLiteral("Delete"), QStringLiteral("Keep")}) == 1 &&
        !QFile::remove(former))
        UserDialogs().Show(QStringLiteral("\"%1\" could not be deleted.").arg(QDir::toNativeSeparators(former)),
                           TMessageKind::Warning);
}

// Saves to the same file name without a file dialog. If the save fails, the old key is restored.
void TProtectionCommands::ChangePassword()
{
    FDocument.PauseLayout();
    if (!FDocument.Protection())
        return;
    const QString fileName = FDocument.FileName();
    auto key = AskNewProtection(QStringLiteral("Change Password"),
                                QStringLiteral("Choose a new password for \"%1\". The network is saved with it at "
                                               "once.\r\n\r\n%2")
                                    .arg(FileNameOnly(fileName), kForgotten));
    if (key && SaveWith(std::move(key), fileName) && OnDone)
        OnDone(QStringLiteral("Password changed: ") + FileNameOnly(fileName));
}

void TProtectionCommands::RemovePassword()
{
    FDocument.PauseLayout();
    if (!FDocument.Protection())
        return;
    // Only answer 1, "Remove Password", goes on; any other answer leaves everything unchanged.
    if (AskWithCaptions(QStringLiteral("Remove the password of \"%1\"? The network is then saved as a plain file, "
                                       "which anyone who can read the file can read.")
                            .arg(FileNameOnly(FDocument.FileName())),
                        TMessageKind::Warning, {QStringLiteral("Remove Password"), QStringLiteral("Cancel")}) != 1)
        return;
    // Here "/data/friends.engx" is offered as "/data/friends.eng". SaveWith with nullptr makes the
    // document plain, or restores the key if saving fails.
    const QString fileName = AskGraphToSave(&FWindow, NameWith(TGraphDocument::Extension));
    if (!fileName.isEmpty() && SaveWith(nullptr, fileName) && OnDone)
        OnDone(QStringLiteral("Saved without a password: ") + FileNameOnly(fileName));
}
