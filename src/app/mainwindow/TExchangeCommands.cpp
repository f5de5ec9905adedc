/*
 * Runs File > Import and File > Export for the main window. Each command first commits the edits
 * on the Persons and Attributes pages, then asks for files, then does its work under a busy
 * cursor. An EImportError or EExportError becomes a warning and ends the command early. Import
 * collects the person IDs present before it starts, so that after the undo step is recorded it can
 * give OnImported only the IDs that are new. Both commands end with a line for OnDone.
 */
#include "app/mainwindow/TExchangeCommands.h"

#include "app/dialogs/FileDialogs.h"
#include "app/pages/TfrmPageAttributes.h"
#include "app/pages/TfrmPagePersons.h"
#include "exchange/ExchangeError.h"
#include "exchange/ExchangeFormats.h"
#include "foundation/UserDialogs.h"
#include "protect/ProtectedGraphFile.h"
#include "view/TCursorMan.h"
#include "view/TEgoNetGraphDisplay.h"
#include "view/TGraphDocument.h"

#include <QFileInfo>
#include <QWidget>

TExchangeCommands::TExchangeCommands(QWidget& window, TGraphDocument& document, TEgoNetGraphDisplay& view,
                                     TfrmPagePersons& persons, TfrmPageAttributes& attributes)
    : FWindow(window)
    , FDocument(document)
    , FView(view)
    , FPersons(persons)
    , FAttributes(attributes)
{
}

void TExchangeCommands::CommitPages()
{
    FPersons.CommitEdits();
    FAttributes.CommitEdits();
}

void TExchangeCommands::Import(const QString& filter)
{
    CommitPages();
    FDocument.PauseLayout();
    const QStringList files = AskFilesToImport(&FWindow, filter);
    // The window is repainted right after the dialog closes, before the long import work starts.
    FWindow.repaint();
    if (files.isEmpty())
        return;
    TImportReport report;
    // IDs are compared rather than node pointers, so a merged person that keeps an existing ID
    // does not count as added.
    QSet<QString> before;
    for (const TOrganizedNode* person : FView.Model().Nodes())
        before.insert(person->ID);
    try {
        const auto busy = BusyCursor();
        // PrepareEdit comes before ImportFiles and Edited after it. A thrown error skips Edited,
        // so a failed import records no undo step.
        FView.PrepareEdit(true);
        report = ImportFiles(FView.Model(), files, FView.Settings());
    } catch (const EImportError& error) {
        UserDialogs().Show(error.Message(), TMessageKind::Warning);
        return;
    }
    FView.Edited(QStringLiteral("Import"));
    // The new IDs are computed only when someone listens to OnImported.
    if (OnImported) {
        QSet<QString> added;
        for (const TOrganizedNode* person : FView.Model().Nodes())
            if (!before.contains(person->ID))
                added.insert(person->ID);
        OnImported(added);
    }
    UserDialogs().Show(report.Text(), TMessageKind::Information);
    if (OnDone)
        OnDone(QStringLiteral("Imported %1 persons from %2").arg(report.Added).arg(QFileInfo(files.first()).fileName()));
}

void TExchangeCommands::Export(const QString& filter, const QString& suffix)
{
    CommitPages();
    QList<const TEgoNetNode*> persons;
    // A vCard export takes only the persons checked on the Persons page. For every other format,
    // persons stays empty and is passed to ExportNetwork as it is.
    if (suffix == QLatin1String("vcf")) {
        for (const TOrganizedNode* person : FPersons.EditedPersons())
            persons.append(person);
        if (persons.isEmpty()) {
            UserDialogs().Show(QStringLiteral("Check the persons to export on the Persons page first."),
                               TMessageKind::Information);
            return;
        }
    }
    // The network's protection is consulted before any dialog opens. When it refuses, nothing is
    // asked and nothing is written.
    if (!AcceptPlainOutput(FView.Protection.get()))
        return;
    const QString chosen = AskFileToExport(&FWindow, filter, suffix, SuggestedFile(FDocument.FileName()));
    FWindow.repaint();
    if (chosen.isEmpty())
        return;
    try {
        const auto busy = BusyCursor();
        ExportNetwork(FView.Model(), chosen, FView.Caption, persons);
    } catch (const EExportError& error) {
        UserDialogs().Show(error.Message(), TMessageKind::Warning);
        return;
    }
    if (OnDone) {
        int count = persons.size();
        // An empty list means the whole graph was exported, so every non-group node is counted.
        // Example: 10 nodes, 2 of them groups, give 8.
        if (persons.isEmpty())
            for (const TOrganizedNode* person : FView.Model().Nodes())
                count += !person->IsGroup;
        OnDone(QStringLiteral("Exported %1 persons to %2").arg(count).arg(QFileInfo(chosen).fileName()));
    }
}
