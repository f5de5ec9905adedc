/*
 * Checks the main window in everyday use: how it fits the screen, how dragging and clicking
 * persons in the graph behaves, Shift and Ctrl selection, Enable All, New and Close, the
 * recent-file list, status-bar counts, keyboard paths, the focus view, and the personal keys given
 * to a file as it is read. UseTest adds TwoPersons, which builds Ann and Bob with one link and
 * reinitialises the pages, and LayingOut, which tells whether the document's layout is running.
 * Tests that start a layout by choosing a person pause it and, where later steps need it gone,
 * mark it done.
 */
#include "app/mainwindow/TfrmMain.h"

#include "MainWindowTestSupport.h"
#include "app/grids/GridHelpers.h"
#include "app/pages/TfrmPagePersons.h"
#include "settings/TIniFile.h"
#include "view/TEgoNetGraphEx.h"
#include "view/TGraphDocument.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>

namespace {

class UseTest : public MainWindowTest
{
protected:
    // Two linked persons at known places, the graph as opened.
    void TwoPersons()
    {
        // Positions are in view coordinates, so a click at a person's Position hits that person.
        ann = model().NewNode({100, 100}, "Ann");
        bob = model().NewNode({300, 150}, "Bob");
        model().NewLink(ann, bob, "friend", "");
        // The pages are rebuilt so that they list the new persons. The pending events are then
        // run.
        window.InitPages(false);
        QCoreApplication::processEvents();
    }
    bool LayingOut() { return window.Document().LayoutRunning(); }

    // These stay null until TwoPersons runs.
    TOrganizedNode* ann = nullptr;
    TOrganizedNode* bob = nullptr;
};

TEST_F(UseTest, TheWindowFitsTheScreenAndTheFormsScrollInsteadOfStretchingIt)
{
    QCoreApplication::processEvents();
    // availableGeometry leaves out the desktop's panels, so the whole frame, title bar included,
    // must lie inside it.
    const QRect work = window.screen()->availableGeometry();
    EXPECT_TRUE(work.contains(window.frameGeometry())) << "title bar and all on the screen";
    // Every form lies in a scroll area of its tab, so that no form sets the window's height.
    for (QWidget* page : {static_cast<QWidget*>(&window.PagePersons()), window.findChild<QWidget*>("TfrmPageDisplay")}) {
        // In a QScrollArea the page's parent is the viewport, and the viewport's parent is the
        // area itself.
        auto* area = qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget());
        ASSERT_NE(area, nullptr) << page->objectName().toStdString();
        EXPECT_TRUE(area->widgetResizable());
    }
    // The forms scroll, so the window's minimum height stays below 600.
    EXPECT_LT(window.minimumSizeHint().height(), 600);
    // The pane is as wide as the widest form: no form scrolls sideways at first.
    auto* area = window.PagePersons().parentWidget()->parentWidget();
    EXPECT_GE(area->width(), window.PagePersons().minimumSizeHint().width());
    // A larger window is a larger graph, not a larger pane.
    const int pane = window.findChild<QSplitter*>("Splitter1")->sizes().first();
    const int graph = window.G().width();
    window.resize(window.width() - 50, window.height());
    QCoreApplication::processEvents();
    EXPECT_EQ(window.findChild<QSplitter*>("Splitter1")->sizes().first(), pane);
    EXPECT_EQ(window.G().width(), graph - 50);
}

TEST_F(UseTest, ADraggedPersonStaysWhereItIsDroppedAndAClickArrangesTheGraphAroundIt)
{
    TwoPersons();
    TEgoNetGraphDisplay& graph = view();
    // A press alone does not choose Ann, because it may still become a drag. After the moves, she
    // is released exactly at (180, 200) and no layout starts.
    QTest::mousePress(&graph, Qt::LeftButton, {}, ann->Position);
    EXPECT_FALSE(LayingOut()) << "a press may begin a drag";
    QTest::mouseMove(&graph, QPoint(150, 130));
    QTest::mouseMove(&graph, QPoint(180, 200));
    QTest::mouseRelease(&graph, Qt::LeftButton, {}, QPoint(180, 200));
    EXPECT_EQ(ann->Position, QPoint(180, 200));
    EXPECT_FALSE(LayingOut());

    // A click that does not move chooses Bob and starts a layout, which is then paused.
    QTest::mouseClick(&graph, Qt::LeftButton, {}, bob->Position);
    EXPECT_TRUE(LayingOut()) << "a click that does not move chooses the person";
    window.Document().PauseLayout();

    // Switched off, choosing a person arranges nothing; the choice is kept in the settings file.
    Action("ArrangeAround1")->trigger();
    EXPECT_FALSE(TIniFile(ProgramIniPath()).ReadBool("Graph", "ArrangeAroundChosenPerson", true));
    // Ends the paused run, so that the next check sees only what the new click starts.
    window.Document().LayoutDone();
    QTest::mouseClick(&graph, Qt::LeftButton, {}, ann->Position);
    EXPECT_FALSE(LayingOut());
    Action("ArrangeAround1")->trigger();
    // Switching it back on stores true, read with default false to prove the write.
    EXPECT_TRUE(TIniFile(ProgramIniPath()).ReadBool("Graph", "ArrangeAroundChosenPerson", false));
}

TEST_F(UseTest, AShiftOrCtrlClickAddsThePersonToTheSelectionAndArrangesNothing)
{
    TwoPersons();
    // Cid, linked to Ann, gets a third position. The pages are rebuilt to include him.
    TOrganizedNode* cid = model().NewNode({200, 250}, "Cid");
    model().NewLink(cid, ann, "friend", "");
    window.InitPages(false);
    TEgoNetGraphDisplay& graph = view();
    const QList<QPoint> before{ann->Position, bob->Position, cid->Position};

    // Ann, whom the Shift-click selects alone, is not chosen: the persons stay put for the next.
    QTest::mouseClick(&graph, Qt::LeftButton, Qt::ShiftModifier, ann->Position);
    EXPECT_FALSE(LayingOut());
    EXPECT_TRUE(ann->Selected());
    // A Ctrl-click adds Bob (and, as ever, disables him).
    QTest::mouseClick(&graph, Qt::LeftButton, Qt::ControlModifier, bob->Position);
    EXPECT_FALSE(LayingOut());
    EXPECT_TRUE(ann->Selected());
    EXPECT_TRUE(bob->Selected());
    EXPECT_FALSE(bob->Enabled);
    EXPECT_EQ((QList<QPoint>{ann->Position, bob->Position, cid->Position}), before);

    // A plain click chooses.
    QTest::mouseClick(&graph, Qt::LeftButton, {}, cid->Position);
    EXPECT_TRUE(LayingOut());
    EXPECT_FALSE(ann->Selected());
    window.Document().PauseLayout();
    window.Document().LayoutDone();
}

TEST_F(UseTest, EnableAllChangesTheNetworkOnlyWhenSomebodyWasHidden)
{
    TwoPersons();
    // With nobody hidden, Enable All leaves the changed flag clear. Disabling Bob makes it both
    // re-enable him and mark the network changed.
    view().SetIsChanged(false);
    window.tbEnableAllClick();
    EXPECT_FALSE(view().IsChanged()) << "nobody was hidden";
    bob->Enabled = false;
    window.tbEnableAllClick();
    EXPECT_TRUE(bob->Enabled);
    EXPECT_TRUE(view().IsChanged());

    // Members of a collapsed group stay inside it; persons hidden by value come back.
    TOrganizedNode* cy = model().NewNode({200, 300}, "Cy");
    TOrganizedNode* dee = model().NewNode({260, 300}, "Dee");
    model().SelectAll(false);
    cy->SetSelected(true);
    dee->SetSelected(true);
    // Cy and Dee are grouped. The check below finds them hidden inside the group.
    TOrganizedNode* group = model().GroupSelected("Two", view().Settings());
    ann->Attributes.AddAttribute("city", "Bergen");
    // Ann's city is not among the chosen values, so the filter hides her.
    model().PersonFilter.Choose("city", {"Oslo"});
    model().PersonFilter.Apply(model());
    ASSERT_FALSE(ann->Visible);
    // Enable All brings Ann back, leaves the group's members inside it, and leaves a filter that
    // Ann now passes.
    window.tbEnableAllClick();
    EXPECT_TRUE(ann->Visible && ann->Enabled);
    EXPECT_TRUE(group->Visible);
    EXPECT_FALSE(cy->Visible || dee->Visible) << "still inside the collapsed group";
    EXPECT_TRUE(model().PersonFilter.Passes(*ann));
}

TEST_F(UseTest, NewAndCloseGiveAnEmptyUntitledNetworkAfterTheQuestion)
{
    ASSERT_TRUE(window.OpenGraphFile(GraphFile("old.eng", {"Ann", "Bob"})));
    // A changed background colour and a move recorded as an edit give the title its
    // unsaved-changes mark.
    view().SetColor(0x00112233);
    model().GetNode(0)->Position = {70, 70};
    view().Edited("Move");
    QCoreApplication::processEvents();
    EXPECT_EQ(Title(), "  Circlewright 1.0 - old.eng*") << "the desktop's unsaved-changes mark";

    // Cancel (answer 3) stops New. No (answer 2) lets Close go ahead without saving, giving an
    // empty untitled network with a white background, no undo and the file on disk as it was.
    dialogs.Answer(3);
    Action("FileNew1")->trigger();
    EXPECT_EQ(model().NodeCount(), 2) << "Cancel keeps the network";
    dialogs.Answer(2);
    Action("Close1")->trigger();
    EXPECT_EQ(Questions().last(), "Save changes to old.eng?");
    EXPECT_EQ(model().NodeCount(), 0);
    EXPECT_EQ(window.CurrentFileName(), "Untitled");
    EXPECT_EQ(view().Caption, "Untitled");
    EXPECT_EQ(Title(), "  Circlewright 1.0");
    EXPECT_EQ(view().Color(), 0x00FFFFFFu) << "nothing of the old network's looks";
    EXPECT_FALSE(view().IsChanged());
    EXPECT_FALSE(Action("Undo1")->isEnabled());
    EXPECT_EQ(Captions(Path("old.eng")), QStringList({"Ann", "Bob"})) << "No saves nothing";
}

TEST_F(UseTest, RecentFilesReopenTheLastFilesAndDropTheOnesThatAreGone)
{
    // Each open and the save to d.eng put that file at the top of the recent list, so d is &1 and
    // a is &4. The settings file numbers its entries in the same order.
    for (const char* name : {"a.eng", "b.eng", "c.eng"})
        ASSERT_TRUE(window.OpenGraphFile(GraphFile(name, {name})));
    ASSERT_TRUE(window.SaveGraphTo(Path("d.eng")));
    EXPECT_EQ(window.statusBar()->currentMessage(), "Saved d.eng");
    auto* recent = window.findChild<QMenu*>("RecentFiles1");
    ASSERT_EQ(recent->actions().size(), 4);
    EXPECT_EQ(recent->actions()[0]->text(), "&1 d.eng");
    EXPECT_EQ(recent->actions()[3]->text(), "&4 a.eng");
    EXPECT_EQ(TIniFile(ProgramIniPath()).ReadString("RecentFiles", "File2", ""), Path("c.eng")) << "kept for next time";

    // Reopening a.eng moves it to the top. This also puts b.eng at the fourth place, which the
    // next step uses.
    recent->actions()[3]->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.CurrentFileName(), Path("a.eng"));
    EXPECT_EQ(recent->actions()[0]->text(), "&1 a.eng");

    // A file that is gone gives one message naming it, leaves a.eng open and is removed from the
    // list, which drops to 3 entries.
    QFile::remove(Path("b.eng"));
    ASSERT_EQ(recent->actions()[3]->text(), "&4 b.eng");
    recent->actions()[3]->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(Questions().size(), 1);
    EXPECT_TRUE(Questions().last().contains("b.eng")) << Questions().last().toStdString();
    EXPECT_EQ(window.CurrentFileName(), Path("a.eng"));
    EXPECT_EQ(recent->actions().size(), 3);

    // Saving ten more files shows that the list keeps at most 8 entries.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(window.SaveGraphTo(Path(QStringLiteral("n%1.eng").arg(i))));
    EXPECT_EQ(recent->actions().size(), 8);
}

TEST_F(UseTest, TheStatusBarCountsWhatIsShownAndSelected)
{
    TwoPersons();
    // Hiding Bob also hides his only link. The 300 ms waits give the status bar time to refresh
    // its labels.
    bob->Visible = false;
    ann->SetSelected(true);
    window.findChild<QTabWidget*>("PageControl1")->setFocus();
    QTest::qWait(300);
    const auto text = [&](const char* name) { return window.statusBar()->findChild<QLabel*>(name)->text(); };
    // Bob is hidden, and with him his link to Ann.
    EXPECT_EQ(text("lbCounts"), "Persons: 1 of 2 shown   Links: 0 of 1 shown");
    EXPECT_EQ(text("lbSelection"), "Selected: 1 person, 0 links");
    window.G().ZoomIn();
    QTest::qWait(300);
    EXPECT_EQ(text("lbZoom"), "Zoom: 107%");
}

TEST_F(UseTest, TheKeyboardReachesTheMenusTheFormsAndShowsWhereItIs)
{
    // After opening a file the keys go to the graph, and the graph shows it.
    ASSERT_TRUE(window.OpenGraphFile(GraphFile("keys.eng", {"Ann"})));
    // After opening a file, the graph has the keyboard. Its top-left pixel then shows the
    // highlight colour, which goes away when a field takes focus.
    EXPECT_TRUE(window.G().hasFocus());
    const QColor mark = view().palette().color(QPalette::Highlight);
    EXPECT_EQ(view().grab().toImage().pixelColor(0, 0), mark);
    window.PagePersons().findChild<QLineEdit*>("edFirstName")->setFocus();
    EXPECT_NE(view().grab().toImage().pixelColor(0, 0), mark);

    // Tab walks the Persons form from top to bottom.
    QStringList order;
    // Walks the focus chain from the first-name field and keeps the named, Tab-reachable widgets
    // of the Persons page until 20 are collected.
    for (QWidget* widget = window.PagePersons().findChild<QWidget*>("edFirstName"); order.size() < 20;
         widget = widget->nextInFocusChain())
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->objectName().isEmpty() &&
            window.PagePersons().isAncestorOf(widget))
            order << widget->objectName();
    EXPECT_EQ(order, QStringList({"edFirstName", "edLastName", "cbSex", "cbMonth", "cbDay", "cbYear", "cbSchools",
                                  "cbWork", "edEMail", "lbSendEMail", "edHomePhone_Area", "edHomePhone",
                                  "edWorkPhone_Area", "edWorkPhone", "edCellPhone_Area", "edCellPhone",
                                  "edLastContact", "btnContactedToday", "cbKeepInTouch", "edEntertainments"}));

    // Tab leaves a list instead of going round its rows.
    auto* persons = window.PagePersons().findChild<QWidget*>("asgPersons");
    // Tab from the persons grid moves on to lbFilter rather than to the next cell.
    persons->setFocus();
    QTest::keyClick(persons, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "lbFilter");

    // Alt and the underlined letter, and F10, open the menus.
    EXPECT_EQ(window.findChild<QMenu*>("File1")->title(), "&File");
    // F10 makes the File menu the menu bar's active item. The menu is closed again afterwards.
    QTest::keyClick(&window, Qt::Key_F10);
    EXPECT_EQ(window.menuBar()->activeAction(), window.findChild<QMenu*>("File1")->menuAction());
    window.findChild<QMenu*>("File1")->close();
}

TEST_F(UseTest, FocusShowsTheChosenPersonsNeighboursAndIsNoEdit)
{
    TwoPersons();
    TOrganizedNode* cid = model().NewNode({500, 150}, "Cid");
    model().NewLink(bob, cid, "friend", "");
    view().SetIsChanged(false);
    // With nobody chosen, Focus On only gives a message and no focus starts.
    Action("FocusOn1")->trigger();
    EXPECT_EQ(dialogs.Messages().last().Text, "Choose a person on the Persons page or in the graph first.");
    EXPECT_FALSE(view().Focus().Active());

    // Choosing would arrange the network around Ann, which is an edit.
    Action("ArrangeAround1")->trigger();
    CheckObjects(window.PagePersons().Grid(), 0, {ann});
    Action("FocusOn1")->trigger();
    // One step around Ann holds Bob, her neighbour, but not Cid, who is two links away.
    EXPECT_TRUE(view().Focus().Holds(bob));
    EXPECT_FALSE(view().Focus().Holds(cid));
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith("Focus on Ann: 1 step around"));
    QTest::qWait(300);
    EXPECT_TRUE(window.statusBar()->findChild<QLabel*>("lbCounts")->text().startsWith("Persons: 2 of 3 in focus"));

    // "+" widens while the graph has the keyboard.
    view().setFocus();
    // While the graph has the keyboard, "+" widens the focus to 2 steps, which takes in Cid, and
    // "-" narrows it back to 1. Neither marks a change or adds an undo step.
    QTest::keyClick(&view(), Qt::Key_Plus);
    EXPECT_EQ(view().Focus().Steps(), 2);
    EXPECT_TRUE(view().Focus().Holds(cid));
    QTest::keyClick(&view(), Qt::Key_Minus);
    EXPECT_EQ(view().Focus().Steps(), 1);
    EXPECT_FALSE(view().IsChanged()) << "a way of looking, no edit";
    EXPECT_FALSE(Action("Undo1")->isEnabled());

    // In a field it is a character.
    auto* firstName = window.PagePersons().findChild<QLineEdit*>("edFirstName");
    firstName->setFocus();
    // In a field, "+" is typed as text, here before "Ann", and the focus stays at 1 step. Show
    // Everyone ends the focus.
    QTest::keyClick(firstName, Qt::Key_Plus);
    EXPECT_EQ(view().Focus().Steps(), 1);
    EXPECT_EQ(firstName->text(), "+Ann");
    Action("ShowEveryone1")->trigger();
    EXPECT_FALSE(view().Focus().Active());

    // A focus belongs to its network.
    Action("FocusOn1")->trigger();
    // Opening another file ends the focus started just before.
    ASSERT_TRUE(window.OpenGraphFile(GraphFile("other.eng", {"Dee", "Eve"})));
    EXPECT_FALSE(view().Focus().Active());
}

// A file without the personal details gets their keys while it is read, as the Persons page
// gave them: empty for the person it lists first, missing for the others.
TEST_F(UseTest, AnOpenedFileGetsThePersonalKeysAsThePersonsPageGivesThem)
{
    // The Persons page lists Ann first, so the Ann at index 1 gets an empty email and the others
    // get "na". The lambda reads the "email=" entry from the person's key=value attributes, and
    // "(none)" marks an absent key.
    ASSERT_TRUE(window.OpenGraphFile(GraphFile("keys.eng", {"Bob", "Ann", "Ann"})));
    const auto value = [&](int person) {
        for (const QString& entry : model().GetNode(person)->Attributes)
            if (entry.startsWith("email="))
                return entry.mid(6);
        return QStringLiteral("(none)");
    };
    EXPECT_EQ(value(1), "") << "Ann comes first";
    EXPECT_EQ(value(0), "na");
    EXPECT_EQ(value(2), "na") << "of equal labels the earlier";
    // Keys added while the file is read do not mark the network changed.
    EXPECT_FALSE(view().IsChanged());
}

} // namespace
