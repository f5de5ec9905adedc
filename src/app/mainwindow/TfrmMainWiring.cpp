// The window's wiring: its menus and tool buttons, the graph's events and the pages' requests,
// each handed to the command that carries it out.
#include "app/mainwindow/TfrmMain.h"

#include "app/SettingsFiles.h"
#include "app/dialogs/BackgroundWork.h"
#include "app/dialogs/TfrmAbout.h"
#include "app/dialogs/TfrmDisplayDefaults.h"
#include "app/mainwindow/TAnalysisCommands.h"
#include "app/mainwindow/TContextMenus.h"
#include "app/mainwindow/TExchangeCommands.h"
#include "app/mainwindow/TGraphMenus.h"
#include "app/mainwindow/TGraphStatus.h"
#include "app/mainwindow/TMnemonics.h"
#include "app/mainwindow/TStayInTouchCommands.h"
#include "app/mainwindow/TOwnerCommands.h"
#include "app/mainwindow/TProtectionCommands.h"
#include "app/mainwindow/TViewMenu.h"
#include "app/pages/GroupEditing.h"
#include "app/pages/TfrmPageAttributes.h"
#include "app/pages/TfrmPageConnections.h"
#include "app/pages/TfrmPageDisplay.h"
#include "app/pages/TfrmPagePersons.h"
#include "settings/TIniFile.h"
#include "view/TEgoNetGraphEx.h"
#include "view/TGraphDocument.h"
#include "view/TUndoHistory.h"

#include "ui_TfrmMain.h"

#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>

#include <utility>

namespace {

// Where "Circlewright.ini" keeps whether choosing a person arranges the graph around it.
const QString kGraphSection = QStringLiteral("Graph");
// The setting is written as "1" or "0" when the item is toggled, and read back with ReadBool when
// the menus are connected.
const QString kArrangeAroundKey = QStringLiteral("ArrangeAroundChosenPerson");

} // namespace

// Gives menu items and tool buttons their shortcuts and handlers, and builds the command objects
// that own more items. Order matters here: FOwner is made before FContext, whose actions include
// FOwner->ThisIsMeAction(). The hooks that ConnectGraph sets also call FContext, FStayInTouch and
// FOwner, so this runs first.
void TfrmMain::ConnectMenus()
{
    Ui::TfrmMain& ui = *FUi;
    // A tool button that exists but is never shown.
    ui.Button1->setVisible(false);
    // Icon-only buttons are named by their hint for screen readers, the overflow button too.
    for (QAction* tool : ui.ToolBar1->actions())
        if (QWidget* button = ui.ToolBar1->widgetForAction(tool))
            button->setAccessibleName(tool->toolTip());
    // The overflow button is found by Qt's internal object name; if no child has that name, the
    // step is simply skipped.
    if (auto* more = ui.ToolBar1->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("More tools"));
    ui.Undo1->setShortcut(QKeySequence::Undo);
    // Both the Ctrl+Shift+Z and Ctrl+Y conventions are bound explicitly, whatever the platform's
    // standard Redo key is.
    ui.Redo1->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    ui.Cut1->setShortcut(QKeySequence::Cut);
    ui.Copy1->setShortcut(QKeySequence::Copy);
    ui.Paste1->setShortcut(QKeySequence::Paste);
    ui.SelectAll1->setShortcut(QKeySequence::SelectAll);

    connect(ui.FileNew1, &QAction::triggered, this, &TfrmMain::NewClick);
    // Close goes through the same handler as New.
    connect(ui.Close1, &QAction::triggered, this, &TfrmMain::NewClick);
    connect(ui.Open1, &QAction::triggered, this, &TfrmMain::Open1Click);
    // F10 opens the menus, as on other desktops.
    auto* menus = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menus, &QShortcut::activated, this, [this] { menuBar()->setActiveAction(FUi->File1->menuAction()); });
    connect(ui.Save1, &QAction::triggered, this, &TfrmMain::Save1Click);
    connect(ui.SaveAs1, &QAction::triggered, this, &TfrmMain::SaveGraphAs);
    // Makes one slot per import filter. For example, import("GraphML files (*.graphml)") yields a
    // slot that calls FExchange->Import with that text. The pointer captured is a string literal,
    // so it stays valid for as long as the slot lives.
    const auto import = [this](const char* filter) {
        return [this, filter] { FExchange->Import(QLatin1String(filter)); };
    };
    connect(ui.ImportVCard1, &QAction::triggered, this, import("vCard files (*.vcf *.vcard)"));
    connect(ui.CVScommaSeparatedValues1, &QAction::triggered, this, import("Google or Outlook contacts (*.csv)"));
    connect(ui.ImportGraphML1, &QAction::triggered, this, import("GraphML files (*.graphml)"));
    // Like import, but it also binds the suffix. For example, "GEXF files (*.gexf)" goes with
    // "gexf".
    const auto exporter = [this](const char* filter, const char* suffix) {
        return [this, filter, suffix] { FExchange->Export(QLatin1String(filter), QLatin1String(suffix)); };
    };
    connect(ui.ExportGraphML1, &QAction::triggered, this, exporter("GraphML files (*.graphml)", "graphml"));
    connect(ui.ExportGexf1, &QAction::triggered, this, exporter("GEXF files (*.gexf)", "gexf"));
    connect(ui.ExportVCard1, &QAction::triggered, this, exporter("vCard files (*.vcf)", "vcf"));
    connect(ui.ExportCsv1, &QAction::triggered, this, exporter("CSV tables (*.csv)", "csv"));
    // Saving is routed back through SaveGraphTo, so it takes the window's own save path, and the
    // resulting messages go to the status line.
    FProtection = std::make_unique<TProtectionCommands>(*this, *FDocument, *ui.File1, ui.Import1->menuAction());
    FProtection->SaveTo = [this](const QString& fileName) { return SaveGraphTo(fileName); };
    FProtection->OnDone = [this](const QString& text) { FStatus->ShowMessage(text); };
    connect(ui.Exit1, &QAction::triggered, this, &QWidget::close);
    // The Persons tab is brought up first, so the page that acts is the one in sight.
    connect(ui.New1, &QAction::triggered, this, [this] {
        SetActiveTab(tabPersons);
        FPersons->btnNewPersonClick();
    });
    connect(ui.Edit1, &QAction::triggered, this, [this] { SetActiveTab(tabPersons); });
    connect(ui.Delete1, &QAction::triggered, this, [this] {
        SetActiveTab(tabPersons);
        FPersons->btnDeleteClick();
    });
    connect(ui.Find1, &QAction::triggered, this, &TfrmMain::tbFindClick);
    connect(ui.AddAttributes1, &QAction::triggered, this, [this] { SetActiveTab(tabAttributes); });
    connect(ui.Summary1, &QAction::triggered, this, [this] { FAnalysis->Summary(); });
    // CommitPages lets the commands push the typed but uncommitted edits of the Persons and
    // Attributes pages into the graph.
    FStayInTouch = std::make_unique<TStayInTouchCommands>(*this, G().Graph(), *ui.Person1, *ui.Export1);
    FStayInTouch->CommitPages = [this] {
        FPersons->CommitEdits();
        FAttributes->CommitEdits();
    };
    FStayInTouch->NetworkFile = [this] { return CurrentFileName(); };
    // Any other selection is cleared, so the chosen person ends up alone in it; GSelect then
    // updates the window as a click would.
    FStayInTouch->OnChoose = [this](TOrganizedNode* person) {
        G().Graph().Model().SelectAll(false);
        person->SetSelected(true);
        GSelect();
    };
    // Only values of persons changed: the other pages, the Display page's filter above all, stay.
    FStayInTouch->OnChanged = [this] {
        FPersons->AttachGraph(&G());
        ShowSelectionQuietly();
    };
    FStayInTouch->OnDone = [this](const QString& text) { FStatus->ShowMessage(text); };
    connect(ui.ComputeMeasures1, &QAction::triggered, this, [this] { FAnalysis->ComputeMeasures(); });
    connect(ui.FindCircles1, &QAction::triggered, this, [this] { FAnalysis->FindCircles(); });
    connect(ui.SpringLayout1, &QAction::triggered, this, &TfrmMain::tbOrganizeClick);
    connect(ui.LargeLayout1, &QAction::triggered, this, [this] { FAnalysis->LargeLayout(*FDocument); });
    // The defaults live in "enDispSettings.ini" in the settings folder, edited in a dialog over
    // this window.
    connect(ui.Defaultsettings1, &QAction::triggered, this,
            [this] { EditDisplayDefaults(SettingsFilePath(QStringLiteral("enDispSettings.ini")), this); });
    connect(ui.Help2, &QAction::triggered, this, &TfrmMain::ShowHelp);
    // The saved state is restored before the toggled handler is connected, so restoring it neither
    // writes the file back nor starts a layout. The designer's checked state is the default.
    ui.ArrangeAround1->setChecked(
        TIniFile(ProgramIniPath()).ReadBool(kGraphSection, kArrangeAroundKey, ui.ArrangeAround1->isChecked()));
    connect(ui.ArrangeAround1, &QAction::toggled, this, [this](bool checked) {
        TIniFile ini(ProgramIniPath());
        ini.WriteString(kGraphSection, kArrangeAroundKey, checked ? QStringLiteral("1") : QStringLiteral("0"));
        // UpdateFile writes the change to disk at once, not just to the in-memory settings.
        ini.UpdateFile();
        // Switched on, it arranges around the chosen person (or the owner) at once.
        if (TOrganizedNode* person = checked ? ChosenPerson() : nullptr)
            StartEgoLayout(person);
    });
    connect(ui.About1, &QAction::triggered, FAbout, &TfrmAbout::ShowCentred);
    // OnDone sends messages to the status line, and CommitEdits flushes the Persons page before
    // the owner commands act.
    FOwner = new TOwnerCommands(*this, G().Graph(), *ui.Person1, *statusBar(), *FPersons);
    FOwner->ChosenPerson = [this] { return ChosenPerson(); };
    FOwner->ChosenPersonOrSay = [this] { return ChosenPersonOrSay(); };
    FOwner->OnDone = [this](const QString& text) { FStatus->ShowMessage(text); };
    FOwner->CommitEdits = [this] { FPersons->CommitEdits(); };

    connect(ui.tbSaveImage, &QAction::triggered, this, &TfrmMain::tbSaveImageClick);
    connect(ui.tbPrint, &QAction::triggered, this, &TfrmMain::tbPrintClick);
    connect(ui.tbOrganize, &QAction::triggered, this, &TfrmMain::tbOrganizeClick);
    connect(ui.tbBestFit, &QAction::triggered, this, &TfrmMain::tbBestFitClick);
    connect(ui.tbEnableAll, &QAction::triggered, this, &TfrmMain::tbEnableAllClick);
    connect(ui.tbZoomIn, &QAction::triggered, this, [this] { G().ZoomIn(); });
    connect(ui.tbZoomOut, &QAction::triggered, this, [this] { G().ZoomOut(); });
    connect(ui.tbFind, &QAction::triggered, this, &TfrmMain::tbFindClick);
    // The reset is then marked as an edit named "Reset Display".
    connect(ui.tbReset, &QAction::triggered, this, [this] {
        ResetDisplay(true);
        G().Graph().Edited(QStringLiteral("Reset Display"));
    });
    // The menu item and the tool button share one handler each, so they cannot behave differently.
    for (QAction* undo : {ui.Undo1, ui.tbUndo})
        connect(undo, &QAction::triggered, this, &TfrmMain::UndoClick);
    for (QAction* redo : {ui.Redo1, ui.tbRedo})
        connect(redo, &QAction::triggered, this, &TfrmMain::RedoClick);

    using enum TGraphMenuItem;
    // `using enum` lets each item be paired with its action by a short name. TGraphMenus gets the
    // five menus those items sit in.
    FGraphMenus = std::make_unique<TGraphMenus>(
        G().Graph(), QList<QMenu*>{ui.mnuEdit, ui.mnuGraph, ui.mnuGroup, ui.mnuPosition, ui.mnuDirection},
        QList<TGraphMenus::TItem>{
            {ui.Cut1, Cut}, {ui.Copy1, Copy}, {ui.Paste1, Paste}, {ui.SelectAll1, SelectAll},
            {ui.GroupCreate1, CreateGroup}, {ui.GroupExpand1, Expand}, {ui.GroupExpandAll1, ExpandAll},
            {ui.GroupCollapseAll1, CollapseAll}, {ui.GroupUngroup1, Ungroup}, {ui.GroupUngroupAll1, UngroupAll},
            {ui.Freeze1, FreezeNodes}, {ui.Unfreeze1, UnfreezeNodes}, {ui.UnfreezeAll1, UnfreezeAll},
            {ui.ChangeDirection1, ChangeDirection}, {ui.MakeUndirected1, MakeUndirected},
            {ui.MakeDirected1, MakeDirected}, {ui.StraightenLinks1, StraightenLinks},
            {ui.SelectNearest1, SelectNearest}, {ui.ConnectAll1, ConnectAll}, {ui.Combine1, Combine}});

    // The same TMnemonics instance is handed on to the context menus.
    auto* mnemonics = new TMnemonics(*ui.MainMenu1);
    // tbZoomIn is passed along with the View menu's own items. The choice between labels shown
    // always and labels shown when readable is carried out by the Display page.
    FViewMenu = new TViewMenu(G(),
                              TViewMenu::TActions{ui.mnuView, ui.MagnifyLarger1, ui.MagnifySmaller1, ui.MagnifyActual1,
                                                  ui.LabelsAlways1, ui.LabelsReadable1, ui.ShowPhotos1, ui.tbZoomIn},
                              [this](bool whenReadable) { FDisplay->ChooseLabels(whenReadable); }, this);
    FViewMenu->OnDone = [this](const QString& text) { FStatus->ShowMessage(text); };
    FContext = new TContextMenus(*this, G().Graph(), *mnemonics,
                                 TContextMenus::TActions{ui.New1, ui.Edit1, FOwner->ThisIsMeAction(), ui.Delete1, ui.FocusOn1, ui.PersonalMap1,
                                                         ui.tbBestFit, ui.mnuGroup, ui.GroupRename1, ui.GroupCollapse1});
    FContext->ArrangeAround = [this](TOrganizedNode* person) { StartEgoLayout(person); };
    // The context menu's link editing; a link edit request from the graph (see ConnectGraph) goes
    // the same way.
    FContext->EditLink = [this](TEgoNetEdge* link) {
        SetActiveTab(tabConnections);
        FConnections->ShowLink(*link);
    };
    FContext->HideLinkType = [this](const QString& type) { FDisplay->HideLinkType(type); };
    // Marking persons as contacted from the context menu goes to the stay-in-touch commands.
    FContext->MarkContacted = [this](const QStringList& ids) { FStayInTouch->MarkContacted(ids); };
}

// Sets the graph's event hooks, the undo history's hooks, the document's open and save hooks, and
// the handler for tab changes.
void TfrmMain::ConnectGraph()
{
    TEgoNetGraphEx& host = G();
    host.OnSelect = [this](QObject*) { GSelect(); };
    // Setting handled to true keeps the graph from adding a node itself; new persons are created
    // only through the Persons page.
    host.OnAddingNode = [this](QObject*, bool& handled) {
        handled = true;
        FPersons->btnNewPersonClick();
    };
    // Links are made on the Connections page.
    host.OnAddingLink = [](QObject*, bool& handled) { handled = true; };
    host.OnOrganizeDone = [this](QObject*) {
        // A run that ends is a step of its own, never part of an edit made meanwhile; the run that
        // places imported persons is part of the import.
        FHistory->Flush();
        LayoutEnded();
    };
    // A plain double click gets no handler of its own.
    host.OnDblClick = nullptr;
    // F2 and a double click edit a person on the Persons page, a link on the Connections page.
    host.OnEditNodeRequest = [this](QObject*, TEgoNetObject*) { FUi->Edit1->trigger(); };
    host.OnEditLinkRequest = [this](QObject*, TEgoNetObject* link) {
        // Only links are edited this way; any other object is ignored.
        if (auto* edited = dynamic_cast<TEgoNetEdge*>(link))
            FContext->EditLink(edited);
    };
    // The release of a press on a person: unless the person was dragged, the layout comes now.
    host.OnClick = [this](QObject*) {
        // std::exchange empties FPressedPerson, so a press yields at most one layout. Get looks
        // the person up in the current model. Any change of position counts as a drag and
        // suppresses the layout.
        TOrganizedNode* person = std::exchange(FPressedPerson, {}).Get(G().Graph().Model());
        if (person && person->Position == FPressedAt)
            StartEgoLayout(person);
    };
    // Each named edit of the graph becomes one step in the history.
    host.OnEdited = [this](QObject*, const QString& step) { FHistory->Record(step); };
    // After any change in the history, the Undo and Redo items and the owner commands are brought
    // up to date.
    FHistory->OnChanged = [this] {
        UpdateUndoItems();
        FOwner->Update();
    };
    FHistory->OnRestored = [this] { ShowRestoredGraph(); };
    FDocument->OnOpened = [this] {
        InitPages(false);
        // A word that stays, no box: who is overdue for contact, whose birthday comes this week.
        statusBar()->showMessage(FStayInTouch->NetworkOpened());
    };
    // The person first by caption gets the standard personal keys. With no persons FirstByLabel
    // gives nullptr, and GiveStandardKeys then does nothing.
    FDocument->PrepareOpened = [](TEgoNetModel& model) { GiveStandardKeys(model, FirstByLabel(model)); };
    // A large file is read while the window paints, with a progress and Cancel.
    FDocument->Runner = [this](const TLongWork& work) {
        // Opening counts as having succeeded only when the work ended as Done; a cancelled run or
        // any other end gives false.
        return RunInBackground(this, QStringLiteral("Opening the network..."), work) == TWorkEnd::Done;
    };
    // Typed values are committed first, so the file holds what the pages show.
    FDocument->OnSaving = [this] {
        FPersons->CommitEdits();
        FAttributes->CommitEdits();
    };
    connect(FUi->PageControl1, &QTabWidget::currentChanged, this, &TfrmMain::TabChanged);
}

// Connects the requests of the Persons, Connections and Attributes pages: switching tabs, choosing
// a person and laying out the graph after links change.
void TfrmMain::ConnectPages()
{
    // Makes a page hook that switches to the given tab; the sender argument is ignored.
    const auto toTab = [this](TTab tab) { return [this, tab](QObject*) { SetActiveTab(tab); }; };
    FPersons->OnOtherAttributes = toTab(tabAttributes);
    FPersons->OnPersonFocused = [this](QObject*, TEgoNetObject* person) {
        // Anything other than a person node reaches PersonChosen as nullptr.
        PersonChosen(dynamic_cast<TOrganizedNode*>(person));
    };
    FConnections->OnOtherAttributes = toTab(tabAttributes);
    // Persons linked for the first time leave the column of persons without links for their
    // partners' side; the whole network is then organized as after any change of links.
    const auto placeLinked = [this](QObject*) {
        // Both link creation and "all connected" take this path: the newcomers are placed inside a
        // RunLayout run.
        RunLayout([this] { FDocument->PlaceNewcomers(FConnections->NewlyLinked(), false); });
    };
    FConnections->OnLinksCreated = placeLinked;
    FConnections->OnAllConnected = placeLinked;
    // Deleting links organizes the graph as the Organize tool button does.
    FConnections->OnLinksDeleted = [this](QObject*) { tbOrganizeClick(); };
    // Captures the page pointer itself, so the hook does not go through this window.
    FAttributes->EditedPersons = [persons = FPersons] { return persons->EditedPersons(); };
    FAttributes->OnBackToPersons = toTab(tabPersons);
    FAttributes->OnBackToConnections = toTab(tabConnections);
}
