/*
 * Tests the commands around the network's owner: This Is Me, the offer to mark the first person of
 * a new network, arranging around the owner, the chains listed by How Connected, and the Summary's
 * circles. Network builds eight persons, Eva linked to two triangles, with Ann and Dan as the only
 * bridge between the triangles, and Gus alone. After each undoable step Settle runs before the
 * undo history, labels or owner are read.
 */
#include "app/mainwindow/TOwnerCommands.h"

#include "MainWindowTestSupport.h"
#include "analysis/TNetworkReport.h"
#include "app/dialogs/TfrmHowConnected.h"
#include "app/dialogs/TfrmSummary.h"
#include "app/grids/GridHelpers.h"
#include "app/pages/TfrmPagePersons.h"
#include "model/NetworkOwner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTextBrowser>

namespace {

class OwnerCommandsTest : public MainWindowTest
{
protected:
    // Eva knows Ann, Bob and Cid, who know each other, and Dan, Eli and Fay, who do too; Ann
    // and Dan are friends; Gus knows nobody.
    void Network()
    {
        for (const char* name : {"Eva", "Ann", "Bob", "Cid", "Dan", "Eli", "Fay", "Gus"})
            p << model().NewNode({40 + 50 * int(p.size()), 60}, name);
        // Pairs are indexes into p: Eva to each of 1 to 6, triangles 1-2-3 and 4-5-6, and the
        // bridge Ann to Dan.
        for (const auto& [a, b] : std::initializer_list<std::pair<int, int>>{
                 {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {1, 2}, {2, 3}, {1, 3}, {4, 5}, {5, 6}, {4, 6},
                 {1, 4}})
            model().NewLink(p[a], p[b], "friend", "")->Attributes.AddAttribute("strength", "0.5");
        window.InitPages(false);
        // Choosing a person arranges nothing here: no layout run comes between the steps.
        Action("ArrangeAround1")->setChecked(false);
    }
    QString Owner() const
    {
        // The owner's caption, or an empty string with no owner.
        const TOrganizedNode* owner = OwnerOf(window.G().Graph().Model());
        return owner ? owner->Caption() : QString();
    }
    void Choose(QList<TEgoNetObject*> persons) { CheckObjects(window.PagePersons().Grid(), 0, persons); }
    QString OwnerLabel() { return window.findChild<QLabel*>("lbOwner")->text(); }
    // Lets the step just taken reach the undo history, and what follows it.
    static void Settle()
    {
        QCoreApplication::processEvents();
        QTest::qWait(20);
        QCoreApplication::processEvents();
    }

    QList<TOrganizedNode*> p;
};

TEST_F(OwnerCommandsTest, ThisIsMeMarksOnePersonAsOneUndoStepAndStandsInForNobodyChosen)
{
    Network();
    Action("ThisIsMe1")->trigger();
    EXPECT_EQ(dialogs.Messages().last().Text, "Choose a person on the Persons page or in the graph first.");
    EXPECT_EQ(OwnerOf(model()), nullptr);

    // Bob and then Eva are marked, two steps; the second replaces the first.
    Choose({p[2]});
    Action("ThisIsMe1")->trigger();
    Settle();
    Choose({p[0]});
    Action("ThisIsMe1")->trigger();
    Settle();
    EXPECT_EQ(OwnerOf(model()), p[0]);
    EXPECT_EQ(OwnerLabel(), "Eva's network");
    EXPECT_EQ(Action("Undo1")->text(), "Undo This Is Me");
    auto* menu = window.findChild<QMenu*>("Person1");
    // The menu updates its check state when it is about to show, so the signal is emitted by hand.
    Q_EMIT menu->aboutToShow();
    EXPECT_TRUE(Action("ThisIsMe1")->isChecked());
    EXPECT_LT(menu->actions().indexOf(Action("ThisIsMe1")), menu->actions().indexOf(Action("Summary1")));

    // Undone, the graph is made anew from the step before.
    Action("Undo1")->trigger();
    Settle();
    // Only one person is owner at a time, so undoing Eva brings back Bob.
    EXPECT_EQ(Owner(), "Bob") << "one at most: Bob until Eva";
    EXPECT_EQ(OwnerLabel(), "Bob's network");
    Action("Redo1")->trigger();
    Settle();
    // The redone graph has new node objects, so p is filled again from the model.
    p.clear();
    for (int i = 0; i < model().NodeCount(); ++i)
        p << model().GetNode(i);

    // Nobody chosen (nobody checked, nobody selected): the owner is the person of the focus and
    // of the Summary.
    Choose({});
    model().SelectAll(false);
    Q_EMIT menu->aboutToShow();
    EXPECT_TRUE(Action("ThisIsMe1")->isChecked());
    Action("FocusOn1")->trigger();
    EXPECT_EQ(view().Focus().Centre(model()), p[0]);
    Action("ShowEveryone1")->trigger();
    Action("Summary1")->trigger();
    auto* summary = window.findChild<TfrmSummary*>();
    EXPECT_EQ(summary->findChild<QComboBox*>("cbEgo")->currentText(), "Eva");
    EXPECT_TRUE(summary->findChild<QTextBrowser*>("txtReport")->toPlainText().contains("Your circles"));

    // This Is Me on the owner (here: nobody chosen) marks nobody.
    Action("ThisIsMe1")->trigger();
    Settle();
    EXPECT_EQ(OwnerOf(model()), nullptr);
    EXPECT_FALSE(window.findChild<QLabel*>("lbOwner")->isVisible());
    Action("Summary1")->trigger();
    EXPECT_EQ(summary->findChild<QComboBox*>("cbEgo")->currentText(), "(nobody)");
    EXPECT_FALSE(summary->Report()->Ego().has_value());
}

TEST_F(OwnerCommandsTest, SwitchedOnArrangeAroundArrangesAroundTheOwnerWithNobodyChosen)
{
    Network();
    // Fay is owner before arranging is switched on, which starts a layout around her.
    SetOwner(model(), p[5]);
    Action("ArrangeAround1")->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view().Organizer() || !view().Organizer()->Running(); }, 10000));
    const QPoint centre(view().width() / 2, view().height() / 2);
    // Layout may leave Fay a few pixels off; within 4 of the centre by Manhattan length counts.
    EXPECT_LE((p[5]->Position - centre).manhattanLength(), 4) << p[5]->Position.x() << "," << p[5]->Position.y();
}

TEST_F(OwnerCommandsTest, TheFirstPersonOfANewNetworkIsOfferedAsTheOwnerNeverAsked)
{
    // The offer stays hidden while the network has no person.
    auto* offer = window.findChild<QCheckBox*>("chkThisIsMe");
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->isVisibleTo(&window.PagePersons()));
    // New adds the first person without asking anything.
    Action("New1")->trigger();
    Settle();
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << "nothing is asked";
    ASSERT_EQ(model().NodeCount(), 1);
    EXPECT_TRUE(offer->isVisibleTo(&window.PagePersons()));
    QCoreApplication::processEvents();
    EXPECT_LT(offer->geometry().bottom(), window.PagePersons().findChild<QWidget*>("gbName")->geometry().top())
        << "under the name, in sight";
    // The name just typed is the owner's.
    auto* first = window.PagePersons().findChild<QLineEdit*>("edFirstName");
    QTest::keyClicks(first, "Eva");
    // The name typed before the click is the one the owner label shows.
    offer->click();
    Settle();
    EXPECT_EQ(OwnerOf(model()), model().GetNode(0));
    EXPECT_EQ(OwnerLabel(), "Eva's network");
    EXPECT_FALSE(offer->isVisibleTo(&window.PagePersons()));
    // Undo brings the offer back, unchecked, as the person is again a first person alone.
    Action("Undo1")->trigger();
    Settle();
    EXPECT_TRUE(offer->isVisibleTo(&window.PagePersons()));
    EXPECT_FALSE(offer->isChecked());
    Action("New1")->trigger();
    Settle();
    // A second person ends the offer.
    EXPECT_FALSE(offer->isVisibleTo(&window.PagePersons())) << "only while there is the first person alone";
}

TEST_F(OwnerCommandsTest, TheChainsBetweenTwoPersonsAreListedAndMarkedOnTheGraph)
{
    Network();
    // Eva, the owner, is linked to both triangles.
    SetOwner(model(), p[0]);
    view().SetIsChanged(false);
    Choose({p[2]});
    Action("HowConnected1")->trigger();
    auto* connected = window.findChild<TfrmHowConnected*>();
    ASSERT_NE(connected, nullptr);
    EXPECT_TRUE(connected->isVisible());
    auto* to = connected->findChild<QComboBox*>("cbTo");
    // The list of targets leaves out the person the chains start from, and lists Ann first.
    EXPECT_EQ(to->findText("Bob"), -1) << "not Bob himself";
    EXPECT_EQ(to->itemText(0), "Ann");

    // Typed in whole and Enter: Bob to Fay over Ann and Dan, Eva left out.
    to->lineEdit()->clear();
    // The typed text is lower case yet Return finds Fay.
    QTest::keyClicks(to->lineEdit(), "fay");
    QTest::keyClick(to->lineEdit(), Qt::Key_Return);
    auto* chains = connected->findChild<QListWidget*>("lstChains");
    ASSERT_EQ(chains->count(), 1);
    EXPECT_EQ(chains->item(0)->text(),
              "Bob \u2014 friend of \u2014 Ann \u2014 friend of \u2014 Dan \u2014 friend of \u2014 Fay");
    for (int i = 0; i < p.size(); ++i)
        EXPECT_EQ(p[i]->Selected(), i == 1 || i == 2 || i == 4 || i == 6) << i;
    EXPECT_EQ(model().SelectedLinkCount(), 3);
    // Marking chains selects only, so the document stays unchanged.
    EXPECT_FALSE(view().IsChanged()) << "a way of looking, no edit";

    to->setCurrentIndex(to->findText("Gus"));
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the
    // test emits it.
    Q_EMIT to->activated(to->currentIndex());
    EXPECT_EQ(connected->findChild<QLabel*>("lbHeadline")->text(),
              "Bob and Gus are not connected, not even through others.");
    EXPECT_EQ(chains->count(), 0);
    // With no chain the headline says so, the list empties and the earlier selection is cleared.
    EXPECT_EQ(model().SelectedNodeCount(), 0);
}

TEST_F(OwnerCommandsTest, TheSummarysCirclesAreRenamedInTheirMembersAndItsListsSelected)
{
    Network();
    SetOwner(model(), p[0]);
    Action("Summary1")->trigger();
    auto* summary = window.findChild<TfrmSummary*>();
    auto* text = summary->findChild<QTextBrowser*>("txtReport");
    // Eva's own circles are the two triangles.
    ASSERT_EQ(summary->Report()->Ego()->Own.Circles.size(), 2u);
    runner.Then([](QDialog& dialog) {
        static_cast<QInputDialog&>(dialog).setTextValue("Climbers");
        dialog.accept();
    });
    // The rename link of circle 0 asks for a name through an input dialog, answered with Climbers.
    Q_EMIT text->anchorClicked(QUrl("rename:0"));
    Settle();
    EXPECT_TRUE(text->toPlainText().contains("Climbers"));
    QString value;
    // The new name is stored in each member's circle-name attribute: Ann gets it, Dan in the other
    // circle does not.
    p[1]->Attributes.GetValue(kCircleNameAttribute, value);
    EXPECT_EQ(value, "Climbers");
    p[4]->Attributes.GetValue(kCircleNameAttribute, value);
    EXPECT_NE(value, "Climbers");
    EXPECT_EQ(Action("Undo1")->text(), "Undo Rename Circle");

    // Selecting circle 1 selects its three members, the owner not among them.
    Q_EMIT text->anchorClicked(QUrl("select:circle/1"));
    EXPECT_EQ(model().SelectedNodeCount(), 3);
    EXPECT_FALSE(p[0]->Selected());
}

} // namespace
