// The right-click menus run the commands of the main menus on what the click chose.
#include "MainWindowTestSupport.h"
#include "app/grids/GridHelpers.h"
#include "app/grids/TListGrid.h"
#include "app/pages/TfrmPageConnections.h"
#include "contact/ContactDates.h"
#include "exchange/PersonFields.h"
#include "model/PersonKeys.h"
#include "view/TGraphDocument.h"
#include "view/TGraphInteraction.h"
#include "view/TUndoHistory.h"

#include <QApplication>
#include <QInputDialog>
#include <QMenu>

namespace {

// On the straight link from Ann to Bob.
const QPoint kOnLink(200, 100);

class ContextMenusTest : public MainWindowTest
{
protected:
    // Ann and Bob linked as friends, Cid alone below them; nothing arranges during the tests but
    // what a test runs.
    ContextMenusTest()
    {
        // Three persons and one link are built straight through the model, then InitPages(false)
        // brings them onto the pages; ann, bob, cid and link point into the model's own objects.
        ann = model().NewNode({100, 100}, "Ann");
        bob = model().NewNode({300, 100}, "Bob");
        cid = model().NewNode({200, 220}, "Cid");
        link = model().NewLink(ann, bob, "friend", "");
        link->Attributes.AddAttribute("strength", "0.5");
        window.InitPages(false);
        // Resetting the history keeps the setup's new persons and link out of the undo steps, so
        // "Undo1" names the test's own command and one Undo never reaches back into the setup.
        window.History().Reset();
    }
    ~ContextMenusTest() override
    {
        // A menu still open after a failed assertion is closed here, so it cannot be mistaken for
        // the next test's menu.
        if (QWidget* open = QApplication::activePopupWidget())
            open->close();
    }

    // A right click at the point; the menu it opened.
    QMenu* RightClick(QPoint at)
    {
        // Any earlier popup is closed first, so that after the click activePopupWidget() can only
        // be the menu this click opened.
        if (QWidget* open = QApplication::activePopupWidget())
            open->close();
        // Both press and release are sent at the same point, so the view sees one whole right
        // click there.
        QTest::mousePress(&view(), Qt::RightButton, {}, at);
        QTest::mouseRelease(&view(), Qt::RightButton, {}, at);
        // If the click opened no QMenu the cast gives nullptr, which every caller checks with
        // ASSERT_NE before use.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // aboutToShow is emitted by hand so that whatever is connected to it, which may decide
        // which items are visible or enabled, runs before the test reads the items.
        if (menu)
            Q_EMIT menu->aboutToShow();
        return menu;
    }
    static QStringList Items(const QMenu& menu)
    {
        // Separators and hidden items are left out, and '&' mnemonic markers are removed so
        // captions compare as plain text, e.g. "&Delete" gives "Delete".
        QStringList items;
        for (QAction* item : menu.actions())
            if (!item->isSeparator() && item->isVisible())
                items << QString(item->text()).remove('&');
        return items;
    }
    static QAction* Item(const QMenu& menu, const QString& caption)
    {
        // Unlike Items, this also finds hidden items; the first matching caption wins, and nullptr
        // means no such item.
        for (QAction* item : menu.actions())
            if (QString(item->text()).remove('&') == caption)
                return item;
        return nullptr;
    }
    // Runs the item as a click on it does: the menu closes first.
    void Choose(QMenu* menu, const QString& caption)
    {
        ASSERT_NE(menu, nullptr);
        QAction* item = Item(*menu, caption);
        ASSERT_NE(item, nullptr) << caption.toStdString();
        // Closing before trigger() keeps the order a real click has, so a command that opens a
        // dialog does not run under an open popup.
        menu->close();
        item->trigger();
        // Queued work the command started runs before the test checks its result.
        QCoreApplication::processEvents();
    }
    void Undo()
    {
        // Pending events run first, so the step the last command recorded is in place when Undo1
        // fires.
        QCoreApplication::processEvents();
        Action("Undo1")->trigger();
    }

    // These pointers are owned by the model; after a delete and an undo, tests look persons up
    // again by ID instead of trusting them.
    TOrganizedNode* ann;
    TOrganizedNode* bob;
    TOrganizedNode* cid;
    TEgoNetEdge* link;
};

TEST_F(ContextMenusTest, OnAPersonTheMenuChoosesItWithoutArrangingAndDeletesItUndoably)
{
    // Arrange Around starts checked, so the test shows that a right click on a person selects it
    // without starting a layout.
    ASSERT_TRUE(Action("ArrangeAround1")->isChecked());
    QMenu* menu = RightClick(ann->Position);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Items(*menu), (QStringList{"Edit", "This Is Me", "Contacted Today", "Focus", "Personal Map...",
                                         "Arrange Around", "Hide", "Add to Group", "Delete"}));
    EXPECT_EQ(Item(*menu, "Edit")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_TRUE(ann->Selected());
    EXPECT_FALSE(window.Document().LayoutRunning()) << "the person stays under the pointer";
    EXPECT_EQ(ann->Position, QPoint(100, 100));

    // Queues the answer to the confirmation that Delete asks before it removes Ann.
    dialogs.Answer(1);
    Choose(menu, "Delete");
    EXPECT_EQ(dialogs.Messages().last().Text, "Delete \"Ann\"?");
    EXPECT_EQ(model().NodeCount(), 2);
    Undo();
    ASSERT_EQ(model().NodeCount(), 3);
    EXPECT_EQ(model().GetNode(0)->Caption(), "Ann");
}

TEST_F(ContextMenusTest, HideTakesThePersonOffThePictureAndEnableAllBringsItBack)
{
    Choose(RightClick(cid->Position), "Hide");
    EXPECT_FALSE(cid->Visible);
    EXPECT_FALSE(cid->Selected());
    EXPECT_EQ(view().Interaction().NodeAt(cid->Position), -1);
    EXPECT_EQ(Action("Undo1")->text(), "Undo Hide Persons");
    window.tbEnableAllClick();
    EXPECT_TRUE(cid->Visible);
}

TEST_F(ContextMenusTest, ContactedTodayMarksEverySelectedPersonInOneStep)
{
    ann->SetSelected(true);
    cid->SetSelected(true);
    // Ann and Cid are both selected beforehand; the right click on Ann keeps that selection, so
    // the command reaches both and leaves Bob alone.
    Choose(RightClick(ann->Position), "Contacted Today");
    const QString today = DateText(Today());
    EXPECT_EQ(PersonValue(*ann, PersonKeys::LastContact), today);
    EXPECT_EQ(PersonValue(*cid, PersonKeys::LastContact), today);
    EXPECT_EQ(PersonValue(*bob, PersonKeys::LastContact), "");
    QCoreApplication::processEvents();
    EXPECT_EQ(Action("Undo1")->text(), "Undo Contacted Today");
    // IDs are saved before Undo because the check afterwards reads the persons back through
    // FindNodeByID rather than through ann and cid.
    const QStringList marked{ann->ID, cid->ID};
    Undo();
    // Undo brings the persons back as they were before.
    for (const QString& id : marked) {
        ASSERT_NE(model().FindNodeByID(id), nullptr);
        EXPECT_EQ(PersonValue(*model().FindNodeByID(id), PersonKeys::LastContact), "");
    }
}

TEST_F(ContextMenusTest, AddToGroupOffersNewGroupAndTheGroupsThereAre)
{
    cid->SetSelected(true);
    // Cid is grouped as "Family" before the menu opens, so the submenu has one existing group to
    // list after "New Group".
    TOrganizedNode* group = model().GroupSelected("Family", view().Settings());
    QMenu* menu = RightClick(ann->Position);
    ASSERT_NE(menu, nullptr);
    QMenu* groups = Item(*menu, "Add to Group")->menu();
    // The submenu is filled when shown, so its aboutToShow is emitted before its items are read.
    Q_EMIT groups->aboutToShow();
    EXPECT_EQ(Items(*groups), (QStringList{"New Group", "Family"}));
    EXPECT_EQ(Item(*groups, "New Group")->shortcut(), QKeySequence(Qt::Key_F8));
    Choose(groups, "Family");
    EXPECT_TRUE(ann->InGroup(group->ID));
    EXPECT_EQ(Action("Undo1")->text(), "Undo Add to Group");
}

TEST_F(ContextMenusTest, OnALinkTheMenuEditsItOnTheConnectionsPageHidesItsTypeAndDeletesIt)
{
    QMenu* menu = RightClick(kOnLink);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Items(*menu), (QStringList{"Edit on the Connections Page", "Hide Its Type (friend)", "Delete"}));
    EXPECT_TRUE(link->Selected());

    Choose(menu, "Edit on the Connections Page");
    EXPECT_EQ(window.ActiveTab(), TfrmMain::tabConnections);
    QList<TEgoNetObject*> from;
    QList<TEgoNetObject*> to;
    GetCheckedObjects(window.PageConnections().LPersons(), 0, from);
    GetCheckedObjects(window.PageConnections().RPersons(), 0, to);
    EXPECT_EQ(from, QList<TEgoNetObject*>{ann});
    EXPECT_EQ(to, QList<TEgoNetObject*>{bob});
    const TListGrid& types = window.PageConnections().LinkTypes();
    // The count of checked types is only checked when a "friend" row is found in column 2.
    if (const int row = FindRowByText(types, "friend", 2); row >= 0) {
        EXPECT_EQ(CountChecked(types, 0), 1) << "its type alone";
    }

    Choose(RightClick(kOnLink), "Hide Its Type (friend)");
    EXPECT_EQ(model().ShownLinkCount(), 0);
    Undo();
    ASSERT_EQ(model().ShownLinkCount(), 1);
    Choose(RightClick(kOnLink), "Delete");
    EXPECT_EQ(model().LinkCount(), 0);
    Undo();
    EXPECT_EQ(model().LinkCount(), 1);
}

TEST_F(ContextMenusTest, OnAGroupTheMenuRenamesExpandsCollapsesAndUngroups)
{
    cid->SetSelected(true);
    TOrganizedNode* group = model().GroupSelected("Group_001", view().Settings());
    // Reset again so the first Undo after Rename restores the old caption instead of undoing the
    // grouping itself.
    window.History().Reset();
    const QString id = group->ID;
    const QString member = cid->ID;
    QMenu* menu = RightClick(group->Position);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Items(*menu), (QStringList{"Rename...", "Expand", "Ungroup"}));

    // Handles the input dialog Rename opens: it must start with the current caption, and the
    // padded name checks that the stored caption is trimmed to "Neighbours".
    runner.Then([](QDialog& dialog) {
        auto& name = static_cast<QInputDialog&>(dialog);
        EXPECT_EQ(name.textValue(), "Group_001");
        name.setTextValue("  Neighbours ");
        dialog.accept();
    });
    Choose(menu, "Rename...");
    EXPECT_EQ(group->Caption(), "Neighbours");
    EXPECT_EQ(Action("Undo1")->text(), "Undo Rename Group");
    Undo();
    // The group is looked up again by ID after Undo instead of reusing the old pointer.
    group = model().FindNodeByID(id);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Caption(), "Group_001");

    Choose(RightClick(group->Position), "Expand");
    EXPECT_TRUE(group->Expanded);
    EXPECT_TRUE(model().FindNodeByID(member)->Visible);
    menu = RightClick(group->Position);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Items(*menu), (QStringList{"Rename...", "Collapse", "Ungroup"}));
    Choose(menu, "Collapse");
    EXPECT_FALSE(group->Expanded);
    EXPECT_FALSE(model().FindNodeByID(member)->Visible) << "the member is inside again";
    EXPECT_EQ(Action("Undo1")->text(), "Undo Collapse Group");

    // Graph > Group offers the same, for the group selected alone.
    model().SelectAll(false);
    // Emitting aboutToShow lets the Group menu update its items; with nothing selected, Rename is
    // disabled there while the right-click menu still offers the group's commands.
    Q_EMIT window.findChild<QMenu*>("mnuGroup")->aboutToShow();
    EXPECT_FALSE(Action("GroupRename1")->isEnabled());
    Choose(RightClick(group->Position), "Ungroup");
    EXPECT_EQ(model().FindNodeByID(id), nullptr);
}

TEST_F(ContextMenusTest, OnEmptySpaceTheMenuSelectsAllAndAddsAPerson)
{
    // (380, 250) lies away from all three persons and from the Ann–Bob link, so the empty-space
    // menu opens.
    QMenu* menu = RightClick({380, 250});
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Items(*menu), (QStringList{"New Person", "Paste", "Best Fit", "Select All"}));
    EXPECT_EQ(Item(*menu, "New Person")->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_FALSE(Item(*menu, "Paste")->isEnabled()) << "nothing copied";
    Choose(menu, "Select All");
    EXPECT_EQ(model().SelectedNodeCount(), 3);
    Choose(RightClick({380, 250}), "New Person");
    EXPECT_EQ(model().NodeCount(), 4);
}

TEST_F(ContextMenusTest, F2AndADoubleClickEditAPersonOnThePersonsPageALinkOnTheConnectionsPage)
{
    // With Arrange Around off, the left click on Bob only selects him.
    Action("ArrangeAround1")->setChecked(false);
    QTest::mouseClick(&view(), Qt::LeftButton, {}, bob->Position);
    window.SetActiveTab(TfrmMain::tabDisplay);
    // F2 goes to the graph widget while the Display tab is active, and must switch to the Persons
    // page.
    QTest::keyClick(&window.G(), Qt::Key_F2);
    EXPECT_EQ(window.ActiveTab(), TfrmMain::tabPersons);
    QTest::mouseClick(&view(), Qt::LeftButton, {}, kOnLink);
    // The double click on the link, followed by a release, must open the Connections page.
    QTest::mouseDClick(&view(), Qt::LeftButton, {}, kOnLink);
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, kOnLink);
    EXPECT_EQ(window.ActiveTab(), TfrmMain::tabConnections);
}

} // namespace
