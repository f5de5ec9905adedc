#include "app/mainwindow/TfrmMain.h"

#include "app/AppResources.h"
#include "app/SettingsFiles.h"
#include "app/WindowHelpers.h"
#include "app/dialogs/DialogRunner.h"
#include "app/dialogs/FileDialogs.h"
#include "app/dialogs/TQtUserDialogs.h"
#include "app/dialogs/TfrmAbout.h"
#include "app/dialogs/TfrmFind.h"
#include "app/grids/GridHelpers.h"
#include "app/mainwindow/HelpFiles.h"
#include "app/mainwindow/TAnalysisCommands.h"
#include "app/mainwindow/TAutoSave.h"
#include "app/mainwindow/TDocumentLock.h"
#include "app/mainwindow/TExchangeCommands.h"
#include "app/mainwindow/TFocusCommands.h"
#include "app/mainwindow/TMapCommands.h"
#include "app/mainwindow/TGraphMenus.h"
#include "app/mainwindow/TGraphStatus.h"
#include "app/mainwindow/TLooksCommands.h"
#include "app/mainwindow/TProtectionCommands.h"
#include "app/mainwindow/TRecentFiles.h"
#include "app/mainwindow/TStayInTouchCommands.h"
#include "app/mainwindow/TfrmManual.h"
#include "app/mainwindow/WindowFitting.h"
#include "app/pages/TfrmPageAttributes.h"
#include "app/pages/TfrmPageConnections.h"
#include "app/pages/TfrmPageDisplay.h"
#include "app/pages/TfrmPagePersons.h"
#include "model/NetworkOwner.h"
#include "output/PictureFiles.h"
#include "output/TGraphOutput.h"
#include "output/TGraphPrinter.h"
#include "protect/ProtectedGraphFile.h"
#include "settings/TIniFile.h"
#include "view/TCursorMan.h"
#include "view/TEgoNetGraphEx.h"
#include "view/TGraphDocument.h"
#include "view/TGraphInteraction.h"
#include "view/TUndoHistory.h"

#include "ui_TfrmMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

TfrmMain::TfrmMain(QWidget* parent)
    : QMainWindow(parent)
    , FUi(std::make_unique<Ui::TfrmMain>())
    , FOutput(std::make_unique<TGraphOutput>())
{
    InitAppResources();
    FUi->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/icons/emblem.svg")));
    FitToScreen(*this);
    FDocument = std::make_unique<TGraphDocument>(G().Graph(), &G());
    FHistory = std::make_unique<TUndoHistory>(G().Graph());
    // The program is configured by its INI files only.
    const int interval = TIniFile(ProgramIniPath()).ReadInteger(TAutoSave::Section, TAutoSave::IntervalKey,
                                                                TAutoSave::DefaultInterval);
    FAutoSave = std::make_unique<TAutoSave>(*FDocument, G().Graph(), RecoveryFolder(), interval);
    G().Graph().SetOutput(FOutput.get());
    FUi->Splitter1->setSizes({PaneWidthAtCreation, qMax(1, width() - PaneWidthAtCreation)});
    // A larger or smaller window is a larger or smaller graph; the forms keep their width.
    FUi->Splitter1->setStretchFactor(0, 0);
    FUi->Splitter1->setStretchFactor(1, 1);

    // The pages and dialogs are made now and stay hidden until used.
    FPersons = new TfrmPagePersons(this);
    FConnections = new TfrmPageConnections(this);
    FAttributes = new TfrmPageAttributes(this);
    FDisplay = new TfrmPageDisplay(this);
    for (QWidget* page : {static_cast<QWidget*>(FPersons), static_cast<QWidget*>(FConnections),
                          static_cast<QWidget*>(FAttributes), static_cast<QWidget*>(FDisplay)})
        page->hide();
    FFind = new TfrmFind(this);
    FAbout = new TfrmAbout(this);
    FitColoursToPalette(*this);
    FExchange = std::make_unique<TExchangeCommands>(*this, *FDocument, G().Graph(), *FPersons, *FAttributes);
    FStatus = std::make_unique<TGraphStatus>(*statusBar(), G());
    FStatus->OnUpdate = [this] { ShowModified(); };
    FExchange->OnDone = [this](const QString& text) { FStatus->ShowMessage(text); };
    FAnalysis = std::make_unique<TAnalysisCommands>(*this, G().Graph());
    FAnalysis->ChosenPersonID = [this] {
        const TOrganizedNode* chosen = ChosenPerson();
        return chosen ? chosen->ID : QString();
    };
    FFocus = std::make_unique<TFocusCommands>(
        G().Graph(), G(), TFocusCommands::TActions{FUi->FocusOn1, FUi->WidenFocus1, FUi->NarrowFocus1, FUi->ShowEveryone1});
    FFocus->ChosenPerson = [this] { return ChosenPersonOrSay(); };
    FFocus->OnDone = [this](const QString& text) { FStatus->ShowMessage(text); };
    FMap = std::make_unique<TMapCommands>(*this, *FDocument, G().Graph(), *FUi->PersonalMap1);
    FMap->ChosenPerson = [this] { return ChosenPersonOrSay(); };
    FMap->OnDone = [this](const QString& text) { FStatus->ShowMessage(text); };
    FAnalysis->OnChanged = [this] { ShowRestoredGraph(); };
    FAnalysis->OnDone = [this](const QString& text) { FStatus->ShowMessage(text); };
    FLooks = std::make_unique<TLooksCommands>(*this, G().Graph(),
                                              TLooksCommands::TActions{FUi->tbLabel, FUi->tbColor, FUi->tbShape,
                                                                       FUi->tbSize, FUi->tbEdgeColor, FUi->tbGrouping,
                                                                       FUi->ShowLegend1});
    FLooks->OnChanged = [this] { ShowRestoredGraph(); };
    FLooks->OnDone = [this](const QString& text) { FStatus->ShowMessage(text); };
    FRecent = new TRecentFiles(*FUi->RecentFiles1, ProgramIniPath(), this);
    FRecent->OnChosen = [this](const QString& fileName) { RecentFileChosen(fileName); };
    FExchange->OnImported = [this](const QSet<QString>& added) {
        ShowRestoredGraph();
        // The new persons stand where the import put them, one on another: they are placed
        // among those who were there, who keep their places.
        RunLayout([this, &added] { FDocument->PlaceNewcomers(added, true); });
    };

    ConnectMenus();
    ConnectGraph();
    // Nothing to undo yet, even while a first network is still being opened.
    UpdateUndoItems();

    G().Graph().Caption = TGraphDocument::Untitled;
    G().ClearGraph();
    ShowTitle();
    LastFindText.clear();
    FUi->PageControl1->setCurrentIndex(tabPersons);
    FShownTab = tabPersons;
    FirstActivation = true;
}

void TfrmMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // The window manager has framed the window: now the frame can be measured.
    if (!FFramed && frameGeometry().size() != size()) {
        FFramed = true;
        FitToScreen(*this);
    }
}

// The pages are children of the window and go with it; a running layout is told to stop when
// the document goes.
TfrmMain::~TfrmMain() = default;

const QString& TfrmMain::CurrentFileName() const
{
    return FDocument->FileName();
}

TEgoNetGraphEx& TfrmMain::G() const
{
    return *FUi->G;
}

int TfrmMain::ActiveTab() const
{
    return FUi->PageControl1->currentIndex();
}

void TfrmMain::SetActiveTab(TTab tab)
{
    FUi->PageControl1->setCurrentIndex(tab);
}

// Window events

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!FirstActivation || FUi->tsPersons->layout()->count() > 0)
        return;
    FUi->Splitter1->setSizes({PaneWidth, qMax(1, width() - PaneWidth)});
    DockForm(*FUi->PageControl1, *FUi->tsPersons, *FPersons);
    DockForm(*FUi->PageControl1, *FUi->tsConnections, *FConnections);
    DockForm(*FUi->PageControl1, *FUi->tsAttributes, *FAttributes);
    DockForm(*FUi->PageControl1, *FUi->tsDisplay, *FDisplay);
    ConnectPages();
    // Laid out by the next turn of the loop.
    QTimer::singleShot(0, this, &TfrmMain::WidenPaneForForms);
}

void TfrmMain::WidenPaneForForms()
{
    // Each form gets its width beside the bar that scrolls it up and down, so that none has to
    // scroll sideways at first; a form taller than the window still scrolls.
    const int missing = MissingFormWidth(*FUi->tsPersons->findChild<QScrollArea*>(),
                                         {FPersons, FConnections, FAttributes, FDisplay});
    const QList<int> sizes = FUi->Splitter1->sizes();
    if (missing > 0 && sizes.size() == 2)
        FUi->Splitter1->setSizes({sizes[0] + missing, std::max(1, sizes[1] - missing)});
}

void TfrmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && FirstActivation)
        InitPages(true);
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (!ConfirmSaveChanges()) {
        event->ignore();
        return;
    }
    FDocument->Close();
    FAutoSave->Remove();
    event->accept();
}

void TfrmMain::RepaintNow()
{
    repaint();
}

// Title, display and pages

void TfrmMain::ShowTitle(const QString& name)
{
    // "[*]" is where the desktop's mark of unsaved changes goes.
    setWindowTitle((name.isEmpty() ? QStringLiteral("  ") + Title : QStringLiteral("  %1 - %2").arg(Title, name)) +
                   QStringLiteral("[*]"));
    ShowModified();
}

void TfrmMain::ResetDisplay(bool withLinkTypeColours)
{
    TEgoNetGraphDisplay& view = G().Graph();
    view.Settings().LoadFromIni(SettingsFilePath(QStringLiteral("enDispSettings.ini")));
    view.ApplySettings();
    view.ApplySettingsToNodes();
    view.ApplySettingsToLinks();
    // Labels by attribute give way to the persons' names, which the Persons page then lists.
    if (ShowNames(view.Model()) > 0)
        FPersons->AttachGraph(&G());
    if (withLinkTypeColours)
        FConnections->ApplyLinkTypeColors();
    view.SetShowImage(false);
    view.SetShowDisabledNodes(true);
    view.Settings().ShowDisabledNodes = false;
    PrepareView();
}

void TfrmMain::PrepareView()
{
    TEgoNetGraphDisplay& view = G().Graph();
    view.Model().SelectAll(false);
    view.Interactive = true;
    view.ShowPopup = false;
    view.update();
}

void TfrmMain::AttachPages()
{
    FPersons->AttachGraph(&G());
    AnswerMeanwhile();
    FConnections->AttachGraph(&G());
    AnswerMeanwhile();
    FAttributes->AttachGraph(&G());
    FDisplay->AttachGraph(&G());
    AnswerMeanwhile();
}

bool TfrmMain::SetUpInTurns() const
{
    return G().Graph().Model().Nodes().size() >= kPersonsSetUpInTurns;
}

void TfrmMain::AnswerMeanwhile()
{
    // Each page of tens of thousands of persons takes a good part of a second: in between, the
    // window answers, so that it never seems hung. The user's input waits until the network is
    // set up.
    if (SetUpInTurns()) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void TfrmMain::InitPages(bool resetDisplay)
{
    AttachPages();
    // What the user saved is what the network looks like: the display defaults are for a new
    // network only.
    if (resetDisplay)
        ResetDisplay(true);
    else
        PrepareView();
    FDocument->PrepareEgoLayout(nullptr, false);
    // A focus belongs to the network it was set on.
    G().Graph().Focus().Clear();
    G().Graph().SetIsChanged(false);
    AnswerMeanwhile();
    FHistory->Reset();
    // A graph opened before the window was first activated must not be set up again then.
    FirstActivation = false;
}

void TfrmMain::TabChanged(int tab)
{
    // What the tab that was shown leaves behind.
    if (FShownTab == tabPersons)
        FPersons->CommitEdits();
    else if (FShownTab == tabAttributes)
        FAttributes->CommitEdits();
    FShownTab = tab;
    switch (tab) {
    case tabConnections: {
        if (FPersons->NamesChanged) {
            FConnections->RefillPersonLists();
            FPersons->NamesChanged = false;
        }
        QList<TEgoNetObject*> checked;
        GetCheckedObjects(FPersons->Grid(), 0, checked);
        CheckObjects(FConnections->LPersons(), 0, checked);
        break;
    }
    case tabAttributes:
        // Its edited persons are the Persons page's, through the link made when the pages were docked.
        FAttributes->AttachGraph(nullptr);
        break;
    case tabDisplay:
        FDisplay->RefreshLists();
        break;
    default:
        break;
    }
}

void TfrmMain::GSelect()
{
    const TEgoNetModel& model = G().Graph().Model();
    if (model.SelectedNodeCount() >= 1)
        SetActiveTab(tabPersons);
    else if (model.SelectedLinkCount() >= 1)
        SetActiveTab(tabAttributes);
    ShowGraphSelection();
}

// Layouts

void TfrmMain::tbOrganizeClick()
{
    RunLayout([this] { FDocument->Organize(); });
}

void TfrmMain::StartEgoLayout(TOrganizedNode* person)
{
    RunLayout([this, person] { FDocument->StartEgoLayout(person); });
}

void TfrmMain::RunLayout(const std::function<void()>& start)
{
    // A layout that follows an edit of the same turn (links made, persons imported or added)
    // belongs to that edit's undo step; one started on its own is a step of its own.
    const bool afterEdit = FHistory->Pending() && FHistory->Flush();
    FLayoutInStep = afterEdit;
    start();
    if (!FDocument->LayoutRunning() && std::exchange(FLayoutInStep, false))
        FHistory->Amend();
}

void TfrmMain::LayoutEnded()
{
    FDocument->LayoutDone();
    if (std::exchange(FLayoutInStep, false))
        FHistory->Amend();
}

TOrganizedNode* TfrmMain::ChosenPerson() const
{
    // A person selected alone, however that was done (a click, Find, the keyboard), is the one
    // chosen; otherwise the first checked on the Persons page.
    const TEgoNetModel& model = G().Graph().Model();
    TOrganizedNode* alone = nullptr;
    int selected = 0;
    for (TOrganizedNode* node : model.Nodes())
        if (node->Selected() && ++selected == 1)
            alone = node;
    if (selected == 1 && !alone->IsGroup)
        return alone;
    const QList<TOrganizedNode*> chosen = FPersons->EditedPersons();
    return chosen.isEmpty() ? OwnerOf(G().Graph().Model()) : chosen.first();
}

TOrganizedNode* TfrmMain::ChosenPersonOrSay() const
{
    TOrganizedNode* chosen = ChosenPerson();
    if (!chosen)
        UserDialogs().Show(QStringLiteral("Choose a person on the Persons page or in the graph first."),
                           TMessageKind::Information);
    return chosen;
}

void TfrmMain::PersonChosen(TOrganizedNode* person)
{
    FPressedPerson = {};
    // A Shift- or Ctrl-click adds to the selection: the persons to be clicked next stay put. A
    // right press opens the person's menu, which the layout must not move away.
    if (!person || !FUi->ArrangeAround1->isChecked() || FShowingSelection
        || G().Graph().Interaction().AddingToSelection() || G().Graph().Interaction().RightHeld())
        return;
    // A press on a person in the graph may begin a drag, which the layout must not undo.
    if (G().Graph().Interaction().LeftHeld()) {
        FPressedPerson = person;
        FPressedAt = person->Position;
        return;
    }
    StartEgoLayout(person);
}

// Find, print, picture and the other tool buttons

void TfrmMain::tbFindClick()
{
    RepaintNow();
    TEgoNetModel& model = G().Graph().Model();
    if (model.NodeCount() == 0)
        return;
    QString text = LastFindText;
    bool caseSensitive = false;
    bool wholeWord = false;
    if (!FFind->Execute(text, caseSensitive, wholeWord) || text.trimmed().isEmpty())
        return;
    LastFindText = text;
    QList<TOrganizedNode*> found;
    if (!model.FindNodes(text, caseSensitive, found, wholeWord)) {
        UserDialogs().Show(wholeWord ? QStringLiteral("\"%1\" not found.").arg(text)
                                     : QStringLiteral("Not found.\r\n\r\nThere are no persons named \"%1\" or containing "
                                                      "the pattern \"%1\" in his/her name.")
                                           .arg(text),
                           TMessageKind::Information);
        return;
    }
    model.SelectAll(false);
    for (TOrganizedNode* person : std::as_const(found))
        person->SetSelected(true);
    G().Graph().update();
    // Found is chosen, as if clicked: the Persons page shows whom Find selected.
    GSelect();
}

void TfrmMain::tbPrintClick()
{
    if (!FPrinter)
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Also names the file "Print to File (PDF)" proposes.
    FPrinter->setDocName(QFileInfo(CurrentFileName()).completeBaseName());
    QPrintDialog dialog(FPrinter.get(), this);
    SuggestPrintFile(dialog, SuggestedFile(CurrentFileName()));
    if (!AcceptPlainOutput(FDocument->Protection().get()) || DialogRunner().Exec(dialog) != QDialog::Accepted)
        return;
    RepaintNow();
    FOutput->UsePrinter(FPrinter.get());
    const auto busy = BusyCursor();
    const bool printed = G().Graph().PrintGraph();
    FOutput->UsePrinter(nullptr);
    if (!printed)
        UserDialogs().Show(QStringLiteral("Can't print. Check if there is printer available in the system"),
                           TMessageKind::Information);
    else if (!FPrinter->outputFileName().isEmpty())
        FStatus->ShowMessage(QStringLiteral("Printed to ") + QFileInfo(FPrinter->outputFileName()).fileName());
    else
        FStatus->ShowMessage(QStringLiteral("Printed on ") + FPrinter->printerName());
}

void TfrmMain::tbSaveImageClick()
{
    FDocument->PauseLayout();
    int depth = 8;
    bool wholeNetwork = false;
    const QString fileName = AcceptPlainOutput(FDocument->Protection().get())
                                 ? AskGraphPictureToSave(this, depth, wholeNetwork, SuggestedFile(CurrentFileName()))
                                 : QString();
    if (fileName.isEmpty())
        return;
    // A name ending in ".eng" still writes the graph file, and is reported as failed below.
    const QStringList& pictures = TGraphPrinter::PictureSuffixes();
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension != QLatin1String("eng") && !pictures.contains(extension)) {
        UserDialogs().Show(QStringLiteral("Cannot save \"%1\": the name of a picture must end in %2.")
                               .arg(QFileInfo(fileName).fileName(), SuffixesText(pictures)),
                           TMessageKind::Warning);
        return;
    }
    RepaintNow();
    const auto busy = BusyCursor();
    if (!G().Graph().SaveImage(fileName, depth, wholeNetwork))
        UserDialogs().Show(QStringLiteral("File save error:  ") + fileName, TMessageKind::Warning);
    else
        FStatus->ShowMessage(QStringLiteral("Saved the picture ") + QFileInfo(fileName).fileName());
}

void TfrmMain::tbEnableAllClick()
{
    // Members of a collapsed group stay inside it; the Display page lists every value ticked again.
    if (G().Graph().Model().PersonFilter.EnableAll(G().Graph().Model()))
        G().Graph().Edited(QStringLiteral("Enable All"));
    FDisplay->AttachGraph(nullptr);
    G().Graph().update();
}

void TfrmMain::tbBestFitClick()
{
    FDocument->PauseLayout();
    G().Graph().PrepareEdit(true);
    G().BestFit();
}

void TfrmMain::ShowHelp()
{
    // The manual's own window needs no PDF viewer; without its source the PDF is all there is.
    const QString programDir = ProgramDirectory();
    if (!FManual)
        FManual = TfrmManual::FromFile(programDir + ManualSourceName, this);
    if (FManual)
        FManual->ShowManual();
    else
        OpenHelpFile(programDir);
}

// Undo and redo

void TfrmMain::UndoClick()
{
    // What a page still holds and a layout half done are steps of their own, undone first.
    FPersons->CommitEdits();
    FAttributes->CommitEdits();
    if (FDocument->LayoutRunning()) {
        FDocument->PauseLayout();
        LayoutEnded();
    }
    FHistory->Undo();
}

void TfrmMain::RedoClick()
{
    FDocument->PauseLayout();
    FLayoutInStep = false;
    FHistory->Redo();
}

void TfrmMain::ShowRestoredGraph()
{
    AttachPages();
    FPersons->NamesChanged = true;
    ShowSelectionQuietly();
}

void TfrmMain::ShowSelectionQuietly()
{
    // The pages show what the graph has selected; showing it chooses nobody anew.
    const QScopedValueRollback quiet(FShowingSelection, true);
    ShowGraphSelection();
}

void TfrmMain::ShowGraphSelection()
{
    const TEgoNetModel& model = G().Graph().Model();
    if (model.SelectedNodeCount() >= 1)
        FPersons->ShowGraphSelection();
    else if (model.SelectedLinkCount() >= 1)
        FAttributes->ShowSelectedLinks();
}

void TfrmMain::UpdateUndoItems()
{
    Ui::TfrmMain& ui = *FUi;
    for (QAction* undo : {ui.Undo1, ui.tbUndo}) {
        undo->setEnabled(FHistory->CanUndo());
        undo->setText(FHistory->UndoText());
    }
    for (QAction* redo : {ui.Redo1, ui.tbRedo}) {
        redo->setEnabled(FHistory->CanRedo());
        redo->setText(FHistory->RedoText());
    }
    ui.tbUndo->setToolTip(FHistory->UndoText());
    ui.tbRedo->setToolTip(FHistory->RedoText());
    ShowModified();
}

void TfrmMain::ShowModified()
{
    setWindowModified(G().Graph().IsChanged());
}
