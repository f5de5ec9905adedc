#include "app/mainwindow/TMapCommands.h"

#include "MainWindowTestSupport.h"
#include "app/grids/GridHelpers.h"
#include "app/pages/TfrmPagePersons.h"
#include "view/TMapRings.h"

#include <QInputDialog>
#include <QStatusBar>

#include <cmath>

namespace {

class MapCommandsTest : public MainWindowTest
{
protected:
    // Ann knows Bob (family, 0.9) and Cid (friend, 0.5); Dee knows only Cid.
    void FourPersons()
    {
        for (const char* name : {"Ann", "Bob", "Cid", "Dee"})
            p << model().NewNode({40 + 60 * int(p.size()), 60}, name);
        const auto link = [&](int a, int b, const char* type, const char* strength) {
            model().NewLink(p[a], p[b], type, "")->Attributes.AddAttribute("strength", strength);
        };
        link(0, 1, "family", "0.9");
        link(0, 2, "friend", "0.5");
        link(2, 3, "friend", "1");
        for (TOrganizedNode* person : p)
            person->Attributes.AddAttribute("city", person == p[1] ? "Rome" : "Oslo");
        model().NormalizeNodeAttrs();
        window.InitPages(false);
        view().SetIsChanged(false);
    }
    // Runs the command, the dialog answered by step, and waits for the persons to arrive.
    void Map(TScriptedDialogRunner::TStep step)
    {
        runner.Then(std::move(step));
        Action("PersonalMap1")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !view().Organizer() || !view().Organizer()->Running(); }, 5000));
        QCoreApplication::processEvents();
    }
    double FromAnn(int person) const
    {
        const QPoint d = p[person]->Position - p[0]->Position;
        return std::hypot(d.x(), d.y());
    }

    QList<TOrganizedNode*> p;
};

TEST_F(MapCommandsTest, TheMapGoesAroundTheChosenPersonAsOneUndoStep)
{
    FourPersons();
    Action("PersonalMap1")->trigger();
    EXPECT_EQ(dialogs.Messages().last().Text, "Choose a person on the Persons page or in the graph first.");
    EXPECT_EQ(runner.Shown(), 0);

    CheckObjects(window.PagePersons().Grid(), 0, {p[0]});
    // Cancelled, nothing moves.
    Map([](QDialog& dialog) { dialog.reject(); });
    const QPoint before = p[1]->Position;
    EXPECT_FALSE(view().MapRings().IsSet());

    Map([](QDialog& dialog) {
        const QStringList items = static_cast<QInputDialog&>(dialog).comboBoxItems();
        EXPECT_EQ(items.first(), TMapCommands::ByLinkType);
        EXPECT_TRUE(items.contains("city"));
        dialog.accept();
    });
    EXPECT_NE(p[1]->Position, before);
    EXPECT_EQ(p[0]->Position, QPoint(view().width() / 2, view().height() / 2));
    EXPECT_LT(FromAnn(1), FromAnn(2)) << "the stronger tie sits further in";
    EXPECT_LT(FromAnn(2), FromAnn(3));
    ASSERT_TRUE(view().MapRings().IsSet());
    ASSERT_EQ(view().MapRings().Sectors().size(), 2u);
    EXPECT_EQ(view().MapRings().Sectors()[1].Name, "friend");
    EXPECT_EQ(window.statusBar()->currentMessage(), "Personal map around Ann, sectors by link type");
    EXPECT_EQ(Action("Undo1")->text(), "Undo Personal Map");
    EXPECT_TRUE(view().IsChanged());

    Map([](QDialog& dialog) {
        static_cast<QInputDialog&>(dialog).setTextValue("city");
        dialog.accept();
    });
    ASSERT_EQ(view().MapRings().Sectors().size(), 2u);
    EXPECT_EQ(view().MapRings().Sectors()[0].Name, "Oslo");
    EXPECT_EQ(view().MapRings().Sectors()[1].Name, "Rome");

    Action("Undo1")->trigger();
    Action("Undo1")->trigger();
    EXPECT_FALSE(view().MapRings().IsSet());
    EXPECT_EQ(model().GetNode(1)->Position, before);
}

} // namespace
