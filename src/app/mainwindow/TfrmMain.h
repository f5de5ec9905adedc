#pragma once

#include "model/TObjectRef.h"

#include <QMainWindow>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class TfrmMain;
}

class QPrinter;
class TAnalysisCommands;
class TFocusCommands;
class TMapCommands;
class TOwnerCommands;
class TAutoSave;
class TContextMenus;
class TViewMenu;
class TDocumentLock;
class TExchangeCommands;
class TGraphStatus;
class TLooksCommands;
class TStayInTouchCommands;
class TProtectionCommands;
class TRecentFiles;
class TEgoNetGraphEx;
class TGraphDocument;
class TGraphMenus;
class TGraphOutput;
class TUndoHistory;
class TOrganizedNode;
class TfrmAbout;
class TfrmFind;
class TfrmManual;
class TfrmPageAttributes;
class TfrmPageConnections;
class TfrmPageDisplay;
class TfrmPagePersons;

// The program's only top-level window: the four pages on the left, the tool bar and the graph on
// the right. It owns the document (opening, saving, the questions before changes are lost),
// starts the layouts, and turns the pages' events into tab switches and layouts; the pages never
// call each other.
class TfrmMain : public QMainWindow
{
    Q_OBJECT

public:
    static inline const QString Title = QStringLiteral("Circlewright 1.0");
    // The left pane's width before and from the first show.
    static constexpr int PaneWidthAtCreation = 409;
    static constexpr int PaneWidth = 420;

    enum TTab { tabPersons, tabConnections, tabAttributes, tabDisplay };
    // How a save command ended: the empty-file question answered "Not really" loses nothing,
    // so whoever asked may go on.
    enum class TSaveResult { Saved, EmptyDeclined, NotSaved };

    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    const QString& CurrentFileName() const;
    QString LastFindText;
    bool FirstActivation = true;

    TEgoNetGraphEx& G() const;
    TGraphDocument& Document() const { return *FDocument; }
    TUndoHistory& History() const { return *FHistory; }
    TAutoSave& AutoSave() const { return *FAutoSave; }
    TfrmPagePersons& PagePersons() const { return *FPersons; }
    TfrmPageConnections& PageConnections() const { return *FConnections; }
    TfrmPageAttributes& PageAttributes() const { return *FAttributes; }
    TfrmPageDisplay& PageDisplay() const { return *FDisplay; }
    TfrmFind& FindDialog() const { return *FFind; }
    TfrmAbout& AboutBox() const { return *FAbout; }
    int ActiveTab() const;
    void SetActiveTab(TTab tab);

    void ShowTitle(const QString& name = QString());
    // The looks of "enDispSettings.ini" for every person and link, pictures off, nothing selected.
    void ResetDisplay(bool withLinkTypeColours);
    // The pages show the graph; a new network (resetDisplay) takes the display defaults, an
    // opened one keeps the looks it was saved with.
    void InitPages(bool resetDisplay);

    // File > New and File > Close: after the question about unsaved changes, a new empty network
    // "Untitled" with the display defaults.
    void NewClick();
    void Open1Click();
    // A file chosen in File > Recent Files; one that is gone is taken off the list.
    void RecentFileChosen(const QString& fileName);
    bool OpenGraphFile(const QString& fileName);
    bool ConfirmSaveEmpty();
    TSaveResult Save1Click();
    TSaveResult SaveGraphAs();
    bool SaveGraphTo(const QString& fileName);
    bool ConfirmSaveChanges();

    void tbOrganizeClick();
    void StartEgoLayout(TOrganizedNode* person);
    // A person was chosen on the Persons page or in the graph: the graph is arranged around it
    // when Graph > "Arrange Around Chosen Person" is on, in the graph once the press that chose
    // it is released without a drag.
    void PersonChosen(TOrganizedNode* person);
    // The person checked on the Persons page (the first of several), whom the Summary, the focus
    // and the layouts around a person start from; with nobody checked, the network's owner.
    TOrganizedNode* ChosenPerson() const;
    // The same, or none after telling the user to choose a person first.
    TOrganizedNode* ChosenPersonOrSay() const;
    void tbFindClick();
    void tbPrintClick();
    void tbSaveImageClick();
    void tbEnableAllClick();
    void tbBestFitClick();
    void ShowHelp();
    void UndoClick();
    void RedoClick();
    // Offers the recovery copies that programs which are gone left behind, one by one, until
    // one is restored; whether one was.
    bool OfferRecovery();
    // The system ends the program (logout, shutdown, kill): nobody is there to answer questions,
    // so unsaved work goes to a recovery copy that the next start offers, the locks go, and the
    // program quits with success.
    void EndWithoutQuestions();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The left pane as wide as the forms need.
    void WidenPaneForForms();
    void ConnectMenus();
    void ConnectGraph();
    void ConnectPages();
    void TabChanged(int tab);
    void GSelect();
    // Nothing selected, the view's own popup menu off.
    void PrepareView();
    // A layout run ended or was stopped: the links are straightened and the run is an undo step,
    // or part of the import whose persons it placed.
    void LayoutEnded();
    void RunLayout(const std::function<void()>& start);
    // The Persons page (persons selected) or the Attributes page (links only) shows what the
    // graph has selected.
    void ShowGraphSelection();
    // The pages show the graph anew after an undo or redo.
    // Fills every page with the network shown.
    void AttachPages();
    // A network this large is set up in turns, the window answering between them.
    static constexpr qsizetype kPersonsSetUpInTurns = 10000;
    bool SetUpInTurns() const;
    void AnswerMeanwhile();
    void ShowRestoredGraph();
    // The pages show the graph's selection without choosing anybody anew.
    void ShowSelectionQuietly();
    void UpdateUndoItems();
    // The title's mark of unsaved changes follows the graph.
    void ShowModified();
    // The window and its children repaint before a dialog or a long step.
    void RepaintNow();

    std::unique_ptr<Ui::TfrmMain> FUi;
    std::unique_ptr<TGraphDocument> FDocument;
    std::unique_ptr<TUndoHistory> FHistory;
    std::unique_ptr<TAutoSave> FAutoSave;
    std::unique_ptr<TGraphOutput> FOutput;
    std::unique_ptr<QPrinter> FPrinter;
    TfrmPagePersons* FPersons;
    TfrmPageConnections* FConnections;
    TfrmPageAttributes* FAttributes;
    TfrmPageDisplay* FDisplay;
    TfrmFind* FFind;
    TfrmAbout* FAbout;
    // Made at the first Help, when the manual's source is there.
    TfrmManual* FManual = nullptr;
    std::unique_ptr<TGraphMenus> FGraphMenus;
    std::unique_ptr<TExchangeCommands> FExchange;
    std::unique_ptr<TAnalysisCommands> FAnalysis;
    std::unique_ptr<TFocusCommands> FFocus;
    std::unique_ptr<TMapCommands> FMap;
    std::unique_ptr<TLooksCommands> FLooks;
    std::unique_ptr<TStayInTouchCommands> FStayInTouch;
    // This Is Me and How Are They Connected?; a child of the window.
    TOwnerCommands* FOwner = nullptr;
    std::unique_ptr<TProtectionCommands> FProtection;
    std::unique_ptr<TGraphStatus> FStatus;
    // The lock on the open graph file; none for a new network.
    std::unique_ptr<TDocumentLock> FLock;
    TRecentFiles* FRecent;
    // Children of the window, as the menus they fill.
    TViewMenu* FViewMenu = nullptr;
    TContextMenus* FContext = nullptr;
    int FShownTab = -1;
    // The window's frame was measured and the window fitted to the screen with it.
    bool FFramed = false;
    // The layout that runs places what an edit brought (an import, links made) and belongs to
    // that edit's undo step.
    bool FLayoutInStep = false;
    // The pages are being shown the graph's selection, which chooses nobody anew.
    bool FShowingSelection = false;
    // The person a press in the graph chose, and where it stood then.
    TObjectRef<TOrganizedNode> FPressedPerson;
    QPoint FPressedAt;
};
