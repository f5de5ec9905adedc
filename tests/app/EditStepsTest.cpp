// One user action is one undo step, an action that changes nothing is none, and the pages and
// the commands agree on which person is chosen.
#include "MainWindowTestSupport.h"
#include "app/grids/GridHelpers.h"
#include "app/grids/TListGrid.h"
#include "app/pages/TfrmPageConnections.h"
#include "app/pages/TfrmPagePersons.h"
#include "view/TGraphDocument.h"
#include "view/TUndoHistory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

class EditStepsTest : public MainWindowTest
{
protected:
    // A ring of linked persons laid out around the middle, and persons without links in their
    // column, the graph as opened.
    void Network(int ring, int loose)
    {
        QList<TOrganizedNode*> persons;
        for (int i = 0; i < ring; ++i) {
            const double angle = 6.2832 * i / ring;
            persons << model().NewNode(QPoint(400 + int(150 * std::cos(angle)), 300 + int(150 * std::sin(angle))),
                                       QString("Ring %1").arg(i));
            if (i > 0)
                model().NewLink(persons[i - 1], persons[i], "friend", "");
        }
        for (int i = 0; i < loose; ++i)
            model().NewNode({12, 12 + 30 * i}, QString("Loose %1").arg(i));
        window.InitPages(false);
        QCoreApplication::processEvents();
    }
    TOrganizedNode* Person(const QString& name)
    {
        for (TOrganizedNode* person : model().Nodes())
            if (person->Caption() == name)
                return person;
        return nullptr;
    }
    void WaitForLayout()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Document().LayoutRunning(); }, 20000));
        QCoreApplication::processEvents();
    }
    QList<QPoint> Places()
    {
        QList<QPoint> places;
        for (const TOrganizedNode* person : model().Nodes())
            places << person->Position;
        return places;
    }
    // A ring of 24 laid out and at rest, and six persons without links in their column: the
    // first five of them.
    QList<TOrganizedNode*> AtRestWithFiveLoose()
    {
        Network(24, 6);
        window.tbOrganizeClick();
        WaitForLayout();
        QList<TOrganizedNode*> loose;
        for (int i = 0; i < 5; ++i)
            loose << Person(QString("Loose %1").arg(i));
        return loose;
    }
    // Checks the person on the Persons page with a click; the layout around the person is ended
    // and the graph counts as just opened.
    void ChooseAsOpened(const QString& caption)
    {
        TListGrid& grid = window.PagePersons().Grid();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(1, FindRowByText(grid, caption, 1)).center());
        window.Document().PauseLayout();
        window.Document().LayoutDone();
        QCoreApplication::processEvents();
        view().SetIsChanged(false);
        window.History().Reset();
    }
    // Links the persons on the Connections page, as the user does.
    void CreateLinks(const QList<TOrganizedNode*>& from, const QList<TOrganizedNode*>& to)
    {
        TIniFile ini(ProgramIniPath());
        ini.WriteString("LinkTypes", "is friend of", "");
        ini.UpdateFile();
        TfrmPageConnections& page = window.PageConnections();
        window.SetActiveTab(TfrmMain::tabConnections);
        page.AttachGraph(nullptr);
        for (TOrganizedNode* person : from)
            SetCheck(page.LPersons(), true, FindRowByID(page.LPersons(), person->ID, 1), 0);
        for (TOrganizedNode* person : to)
            SetCheck(page.RPersons(), true, FindRowByID(page.RPersons(), person->ID, 1), 0);
        page.btnCreateLinksClick();
    }
};

TEST_F(EditStepsTest, CreateLinksWithItsLayoutIsOneStepAndUndoesWhole)
{
    Network(6, 2);
    const QList<QPoint> before = Places();
    CreateLinks({Person("Loose 0")}, {Person("Ring 3")});
    WaitForLayout();
    ASSERT_EQ(model().LinkCount(), 6);
    EXPECT_EQ(Action("Undo1")->text(), "Undo Create Links");
    Action("Undo1")->trigger();
    EXPECT_EQ(model().LinkCount(), 5);
    EXPECT_EQ(Places(), before) << "the layout went with the links";
    EXPECT_FALSE(Action("Undo1")->isEnabled());
    EXPECT_FALSE(view().IsChanged());
}

TEST_F(EditStepsTest, PersonsLinkedForTheFirstTimeLeaveTheColumnForTheirPartners)
{
    // A network laid out and at rest; five persons in the column are linked across it.
    const QList<TOrganizedNode*> loose = AtRestWithFiveLoose();
    TOrganizedNode* partner = model().GetNode(0);
    for (TOrganizedNode* person : model().Nodes())
        if (!person->Caption().startsWith("Loose") && person->Position.x() > partner->Position.x())
            partner = person;
    CreateLinks(loose, {partner});
    WaitForLayout();
    for (const TOrganizedNode* person : std::as_const(loose)) {
        const QPoint gap = person->Position - partner->Position;
        EXPECT_LT(std::hypot(gap.x(), gap.y()), 2.5 * view().IdealLinkLength())
            << person->Caption().toStdString() << " at " << person->Position.x() << "," << person->Position.y();
    }
    for (int i = 0; i < loose.size(); ++i)
        for (int j = i + 1; j < loose.size(); ++j)
            EXPECT_NE(loose[i]->Position, loose[j]->Position) << "not on top of each other";
    EXPECT_EQ(Person("Loose 5")->Position, QPoint(12, 12)) << "the column closes up";
}

TEST_F(EditStepsTest, PersonsLinkedOnlyAmongThemselvesLeaveTheColumnTogether)
{
    const QList<TOrganizedNode*> loose = AtRestWithFiveLoose();
    CreateLinks(loose, loose);
    WaitForLayout();
    for (const TOrganizedNode* person : std::as_const(loose))
        EXPECT_GT(person->Position.x(), 100) << person->Caption().toStdString() << " stayed by the column";
    // Apart as the layout keeps linked persons, not one on another.
    for (int i = 0; i < loose.size(); ++i)
        for (int j = i + 1; j < loose.size(); ++j) {
            const QPoint gap = loose[i]->Position - loose[j]->Position;
            EXPECT_GT(std::hypot(gap.x(), gap.y()), 0.5 * view().IdealLinkLength()) << i << " and " << j;
        }
}

TEST_F(EditStepsTest, ImportedPersonsArePlacedWithoutMovingThoseThere)
{
    Network(6, 1);
    const QList<QPoint> before = Places();
    QFile file(Path("more.graphml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<graphml><key id='n' for='node' attr.name='label' attr.type='string'/>"
               "<graph edgedefault='undirected'>"
               "<node id='a'><data key='n'>Ring 2</data></node><node id='z'><data key='n'>Zed</data></node>"
               "<node id='y'><data key='n'>Yan</data></node><edge source='z' target='a'/></graph></graphml>");
    file.close();
    runner.Then([this](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(Path("more.graphml"));
        dialog.accept();
    });
    Action("ImportGraphML1")->trigger();
    WaitForLayout();
    ASSERT_EQ(model().NodeCount(), 9) << Questions().join('\n').toStdString();
    EXPECT_EQ(Places().mid(0, 7), before) << "nobody who was there moved";
    const QPoint gap = Person("Zed")->Position - Person("Ring 2")->Position;
    EXPECT_LT(std::hypot(gap.x(), gap.y()), 2.5 * view().IdealLinkLength());
    EXPECT_EQ(Person("Yan")->Position.x(), 12) << "without links in the column";
    EXPECT_EQ(Action("Undo1")->text(), "Undo Import");
    Action("Undo1")->trigger();
    EXPECT_EQ(model().NodeCount(), 7);

    // Holding was for the import's run alone: the next run (as a command starts it when the graph
    // organizes itself) settles everybody.
    view().Organize(true);
    WaitForLayout();
    EXPECT_NE(Places().mid(0, 6), before.mid(0, 6));
}

TEST_F(EditStepsTest, TabbingThroughAFormOrCommittingAnUntouchedTableRecordsNothing)
{
    Network(3, 0);
    ChooseAsOpened("Ring 1");
    auto* first = window.PagePersons().findChild<QLineEdit*>("edFirstName");
    first->setFocus();
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Picking in a list the value it shows is no change either.
    auto* sex = window.PagePersons().findChild<QComboBox*>("cbSex");
    sex->activated(sex->currentIndex());
    window.SetActiveTab(TfrmMain::tabConnections);


    QCoreApplication::processEvents();
    EXPECT_FALSE(Action("Undo1")->isEnabled()) << Action("Undo1")->text().toStdString();
    EXPECT_FALSE(view().IsChanged());
    EXPECT_FALSE(Title().contains('*'));

    // Best Fit moves the persons by its arithmetic (a pixel of rounding even when fitted): each
    // fit that moves somebody is one step that one undo takes back, and one that moves nobody none.
    const QList<QPoint> before = Places();
    window.tbBestFitClick();
    QCoreApplication::processEvents();
    const bool moved = Places() != before;
    EXPECT_EQ(view().IsChanged(), moved);
    EXPECT_EQ(Action("Undo1")->text(), moved ? "Undo Best Fit" : "Undo");
    if (moved) {
        Action("Undo1")->trigger();
        EXPECT_EQ(Places(), before);
        EXPECT_FALSE(Action("Undo1")->isEnabled()) << "one step";
        EXPECT_FALSE(view().IsChanged());
    }
}

TEST_F(EditStepsTest, APersonOfAFileLookedAtOnThePersonsPageStaysAsTheFileHasIt)
{
    // The file's persons have no personal details, which the form shows from their labels.
    ASSERT_TRUE(window.OpenGraphFile(GraphFile("plain.eng", {"Ann Lee", "Bob Stone"})));
    ChooseAsOpened("Bob Stone");
    const QStringList before = Person("Bob Stone")->Attributes;
    auto* last = window.PagePersons().findChild<QLineEdit*>("edLastName");
    last->setFocus();
    QTest::keyClick(last, Qt::Key_End);
    for (int i = 0; i < 16; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    window.SetActiveTab(TfrmMain::tabConnections);
    QCoreApplication::processEvents();
    EXPECT_EQ(QStringList(Person("Bob Stone")->Attributes), before);
    EXPECT_FALSE(view().IsChanged());

    // What is typed is stored, and only that.
    window.SetActiveTab(TfrmMain::tabPersons);
    last->selectAll();
    QTest::keyClicks(last, "Stein");
    window.SetActiveTab(TfrmMain::tabConnections);
    QCoreApplication::processEvents();
    QString firstName;
    QString lastName;
    EXPECT_TRUE(Person("Bob Stein")->Attributes.GetValue("name_first", firstName));
    EXPECT_TRUE(Person("Bob Stein")->Attributes.GetValue("name_last", lastName));
    EXPECT_EQ(firstName + " " + lastName, "Bob Stein") << "a new name is stored whole";
    EXPECT_EQ(Action("Undo1")->text(), "Undo Edit Persons");
}

TEST_F(EditStepsTest, AfterUndoThePersonsPageShowsWhomTheGraphSelects)
{
    Network(3, 0);
    TOrganizedNode* ring = Person("Ring 1");
    QTest::mouseClick(&view(), Qt::LeftButton, {}, ring->Position);
    window.Document().PauseLayout();
    window.Document().LayoutDone();
    QCoreApplication::processEvents();
    auto* first = window.PagePersons().findChild<QLineEdit*>("edFirstName");
    const auto rename = [&](const QString& name) {
        window.SetActiveTab(TfrmMain::tabPersons);
        first->selectAll();
        QTest::keyClicks(first, name);
        window.SetActiveTab(TfrmMain::tabConnections);
        QCoreApplication::processEvents();
    };
    rename("Ringo");
    rename("Ringold");
    Action("Undo1")->trigger();
    ASSERT_EQ(model().SelectedNodeCount(), 1);
    TListGrid& grid = window.PagePersons().Grid();
    EXPECT_TRUE(IsChecked(grid, FindRowByText(grid, "Ringo 1", 1), 0));
    EXPECT_EQ(first->text(), "Ringo");
    EXPECT_FALSE(window.Document().LayoutRunning()) << "showing the selection arranges nothing";
}

TEST_F(EditStepsTest, APersonFoundOrClickedIsTheChosenPersonAndAGroupNever)
{
    Network(3, 0);
    runner.Then([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("edFind")->setText("Ring 2");
        dialog.findChild<QCheckBox*>("cbWholeWord")->setChecked(true);
        dialog.accept();
    });
    window.tbFindClick();
    window.Document().PauseLayout();
    EXPECT_EQ(window.ChosenPerson(), Person("Ring 2"));
    Action("FocusOn1")->trigger();
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << Questions().join('\n').toStdString();
    EXPECT_TRUE(view().Focus().Holds(Person("Ring 1")));
    Action("ShowEveryone1")->trigger();

    // A group selected alone is nobody to choose.
    model().SelectAll(false);
    TOrganizedNode* group = model().NewNode({600, 500}, "Group_001");
    group->IsGroup = true;
    group->SetSelected(true);
    EXPECT_NE(window.ChosenPerson(), group);
}

} // namespace
