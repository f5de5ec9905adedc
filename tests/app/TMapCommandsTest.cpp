/*
 * Tests the personal map command, which needs a chosen person and asks by an input dialog how to
 * divide the rings into sectors: by link type first, or by an attribute. The chosen person is
 * moved to the view's centre and each map is one undo step. Map queues the dialog answer, triggers
 * the command and waits for the organizer to stop before anything is checked.
 */
#include "app/mainwindow/TMapCommands.h"

#include "MainWindowTestSupport.h"
#include "app/grids/GridHelpers.h"
#include "app/pages/TfrmPagePersons.h"
#include "view/TMapRings.h"

#include <QInputDialog>
#include <QStatusBar>

namespace {

class MapCommandsTest : public MainWindowTest
{
protected:
    // Runs the command, the chooser answered by step, and waits for the persons to arrive.
    void Map(TScriptedDialogRunner::TStep step)
    {
        runner.Then(std::move(step));
        Action("PersonalMap1")->trigger();
        // Waits up to five seconds until there is no organizer or it has stopped running.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !view().Organizer() || !view().Organizer()->Running(); }, 5000));
        QCoreApplication::processEvents();
    }
    static void Pick(QDialog& dialog, const QString& item)
    {
        auto& chooser = static_cast<QInputDialog&>(dialog);
        // Link type is always the first choice offered, before the attributes.
        EXPECT_EQ(chooser.comboBoxItems().first(), TMapCommands::ByLinkType);
        chooser.setTextValue(item);
        dialog.accept();
    }
};

TEST_F(MapCommandsTest, TheMapGoesAroundTheChosenPersonAsOneUndoStep)
{
    // Ann knows Bob (family) and Cid (friend); Bob lives in Rome, the others in Oslo.
    QList<TOrganizedNode*> p;
    for (const char* name : {"Ann", "Bob", "Cid"}) {
        p << model().NewNode({40 + 60 * int(p.size()), 60}, name);
        // p.size() is 2 just after Bob is appended, so only Bob lives in Rome.
        p.last()->Attributes.AddAttribute("city", p.size() == 2 ? "Rome" : "Oslo");
    }
    model().NewLink(p[0], p[1], "family", "");
    model().NewLink(p[0], p[2], "friend", "");
    window.InitPages(false);
    Action("PersonalMap1")->trigger();
    // With nobody checked the command shows only this message and no chooser.
    EXPECT_EQ(dialogs.Messages().last().Text, "Choose a person on the Persons page or in the graph first.");
    EXPECT_EQ(runner.Shown(), 0);

    CheckObjects(window.PagePersons().Grid(), 0, {p[0]});
    // Checking Ann arranges the graph around her first.
    Map([](QDialog& dialog) { dialog.reject(); });
    // Bob's position once the graph has been arranged around Ann, before any map.
    const QPoint before = p[1]->Position;
    EXPECT_FALSE(view().MapRings().IsSet()) << "cancelled, no map";

    Map([](QDialog& dialog) { Pick(dialog, TMapCommands::ByLinkType); });
    EXPECT_EQ(p[0]->Position, QPoint(view().width() / 2, view().height() / 2));
    // Ann's two link types, family and friend, give two sectors, friend second.
    ASSERT_EQ(view().MapRings().Sectors().size(), 2u);
    EXPECT_EQ(view().MapRings().Sectors()[1].Name, "friend");
    EXPECT_EQ(window.statusBar()->currentMessage(), "Personal map around Ann, sectors by link type");
    EXPECT_EQ(Action("Undo1")->text(), "Undo Personal Map");

    Map([](QDialog& dialog) { Pick(dialog, "city"); });
    // The two cities give two sectors.
    ASSERT_EQ(view().MapRings().Sectors().size(), 2u);
    EXPECT_EQ(view().MapRings().Sectors()[0].Name, "Oslo");
    Action("Undo1")->trigger();
    // Two undos take back the city map and then the link-type map, leaving no rings and Bob where
    // he was before any map.
    Action("Undo1")->trigger();
    EXPECT_FALSE(view().MapRings().IsSet());
    EXPECT_EQ(model().GetNode(1)->Position, before);
}

} // namespace
