// The window's files: opening, new networks, saving with the questions before changes are lost,
// and the recovery copies offered at start and kept when the system ends the program.
#include "app/mainwindow/TfrmMain.h"

#include "app/SettingsFiles.h"
#include "app/WindowHelpers.h"
#include "app/dialogs/FileDialogs.h"
#include "app/mainwindow/TAutoSave.h"
#include "app/mainwindow/TDocumentLock.h"
#include "app/mainwindow/TGraphStatus.h"
#include "app/mainwindow/TRecentFiles.h"
#include "app/pages/TfrmPageConnections.h"
#include "app/pages/TfrmPagePersons.h"
#include "foundation/UserDialogs.h"
#include "view/TEgoNetGraphEx.h"
#include "view/TGraphDocument.h"
#include "view/TUndoHistory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Opening

void TfrmMain::Open1Click()
{
    RepaintNow();
    FDocument->PauseLayout();
    if (!ConfirmSaveChanges())
        return;
    const QString chosen = AskGraphToOpen(this);
    if (chosen.isEmpty())
        return;
    RepaintNow();
    OpenGraphFile(chosen);
}

bool TfrmMain::OpenGraphFile(const QString& fileName)
{
    auto lock = TDocumentLock::ForOpening(fileName, FLock);
    if (!lock)
        return false;
    // A file that cannot be read changes nothing, the undo history included.
    if (!FDocument->Open(fileName)) {
        if (!FLock && lock->FileName() == CurrentFileName())
            FLock = std::move(lock);
        return false;
    }
    FLock = std::move(lock);
    if (FLock->ReadOnly)
        FStatus->ShowMessage(QStringLiteral("Opened read-only: ") + QFileInfo(fileName).fileName());
    FAutoSave->Remove();
    ShowTitle(QFileInfo(fileName).fileName());
    FRecent->Add(fileName);
    G().setFocus();
    return true;
}

void TfrmMain::NewClick()
{
    RepaintNow();
    FDocument->PauseLayout();
    if (!ConfirmSaveChanges())
        return;
    FDocument->New();
    FLock.reset();
    FAutoSave->Remove();
    ShowTitle();
    InitPages(true);
    G().setFocus();
}

void TfrmMain::RecentFileChosen(const QString& fileName)
{
    RepaintNow();
    FDocument->PauseLayout();
    if (!ConfirmSaveChanges())
        return;
    if (!QFileInfo::exists(fileName)) {
        FRecent->Remove(fileName);
        UserDialogs().Show(QStringLiteral("\"%1\" is not there any more; it is taken off the recent files.")
                               .arg(QDir::toNativeSeparators(fileName)),
                           TMessageKind::Information);
        return;
    }
    OpenGraphFile(fileName);
}

// Saving

bool TfrmMain::ConfirmSaveEmpty()
{
    if (G().Graph().Model().NodeCount() > 0)
        return true;
    return AskWithCaptions(QStringLiteral("Are you sure you want to save empty file?"), TMessageKind::Information,
                           {QStringLiteral("Yes"), QStringLiteral("Not really")}) == 1;
}

TfrmMain::TSaveResult TfrmMain::Save1Click()
{
    RepaintNow();
    if (!ConfirmSaveEmpty())
        return TSaveResult::EmptyDeclined;
    FDocument->PauseLayout();
    // A file opened read-only is saved under another name.
    if (TGraphDocument::IsGraphFileName(CurrentFileName()) && !(FLock && FLock->ReadOnly))
        return SaveGraphTo(CurrentFileName()) ? TSaveResult::Saved : TSaveResult::NotSaved;
    return SaveGraphAs();
}

TfrmMain::TSaveResult TfrmMain::SaveGraphAs()
{
    RepaintNow();
    if (!ConfirmSaveEmpty())
        return TSaveResult::EmptyDeclined;
    FDocument->PauseLayout();
    const QString chosen = AskGraphToSave(this, CurrentFileName());
    RepaintNow();
    // Qt's dialog never accepts an empty name: an empty one means it was cancelled.
    if (chosen.isEmpty())
        return TSaveResult::NotSaved;
    return SaveGraphTo(chosen) ? TSaveResult::Saved : TSaveResult::NotSaved;
}

bool TfrmMain::SaveGraphTo(const QString& fileName)
{
    RepaintNow();
    std::unique_ptr<TDocumentLock> lock;
    if (!TDocumentLock::ForSaving(fileName, FLock.get(), lock) || !FDocument->SaveTo(fileName))
        return false;
    if (lock)
        FLock = std::move(lock);
    FHistory->MarkSaved();
    FAutoSave->Remove();
    FConnections->SaveLinkTypes();
    // The full-size picture handed to the viewer is stale once the graph is saved.
    QFile::remove(TemporaryFilePath(QStringLiteral("default.bmp")));
    ShowTitle(QFileInfo(fileName).fileName());
    FRecent->Add(fileName);
    FStatus->ShowMessage(QStringLiteral("Saved ") + QFileInfo(fileName).fileName());
    return true;
}

bool TfrmMain::ConfirmSaveChanges()
{
    if (!G().Graph().IsChanged())
        return true;
    QString name;
    if (CurrentFileName() == TGraphDocument::Untitled)
        name = TGraphDocument::Untitled + TGraphDocument::Extension;
    else if (!TGraphDocument::IsGraphFileName(CurrentFileName()))
        return true;
    else
        name = QFileInfo(CurrentFileName()).fileName();
    switch (AskWithCaptions(QStringLiteral("Save changes to %1?").arg(name), TMessageKind::Confirmation,
                            {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")})) {
    case 1:
        // Changes that were to be saved and were not must not be thrown away.
        return Save1Click() != TSaveResult::NotSaved;
    case 2:
        return true;
    default:
        return false;
    }
}

// Recovery

bool TfrmMain::OfferRecovery()
{
    return FAutoSave->OfferCopies([this](const TAutoSave::TCopy& copy) {
        if (!FDocument->Open(copy.GraphFile(), copy.Original))
            return false;
        // The next Save writes the original file. An untitled network has no file to mark as open.
        FDocument->Adopt(copy.Original);
        const bool untitled = copy.Original == TGraphDocument::Untitled;
        FLock = untitled ? nullptr : std::make_unique<TDocumentLock>(copy.Original);
        ShowTitle(untitled ? QString() : QFileInfo(copy.Original).fileName());
        FHistory->Reset();
        G().Graph().SetIsChanged(true);
        return true;
    });
}

void TfrmMain::EndWithoutQuestions()
{
    FDocument->PauseLayout();
    // What the Persons page holds is work too; the Attributes page might ask, so it keeps its own.
    FPersons->CommitEdits();
    FHistory->Flush();
    FAutoSave->KeepForNextStart();
    FDocument->Close();
    QCoreApplication::exit(0);
}
