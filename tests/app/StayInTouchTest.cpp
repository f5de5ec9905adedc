// Person > Stay in Touch, the calendar export, the word on the status bar and the chooser's
// colours by time since contact, in the program's window. Also run on both sides of the date line.
#include "app/mainwindow/TStayInTouchCommands.h"

#include "MainWindowTestSupport.h"
#include "app/dialogs/TfrmLookByAttribute.h"
#include "app/dialogs/TfrmStayInTouch.h"
#include "app/grids/GridHelpers.h"
#include "app/pages/TfrmPageDisplay.h"
#include "app/pages/TfrmPagePersons.h"
#include "GridTestSupport.h"
#include "app/grids/TListGrid.h"
#include "common/RefusedWrites.h"
#include "contact/ContactTestSupport.h"
#include "exchange/PersonFields.h"
#include "view/TUndoHistory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

class StayInTouchTest : public MainWindowTest
{
protected:
    StayInTouchTest()
    {
        // Ann is a month overdue, Bo never in touch, Cy's birthday is in three days, Di was
        // contacted a week ago, Eve has nothing to remind of.
        const std::initializer_list<std::tuple<const char*, QStringList>> persons{
            {"Ann Lee", {"last_contact=2027-01-20", "keep_in_touch=every month"}},
            {"Bo Ek", {"keep_in_touch=every year"}},
            {"Cy Moss", {"birthday_day=4", "birthday_month=March", "birthday_year=1990"}},
            {"Di Falk", {"last_contact=2027-02-22"}},
            {"Eve Holm", {}}};
        // The names alone go into a plain graph file first. Its nodes are made in list order, so
        // node i is the i-th person below.
        QStringList names;
        for (const auto& [name, fields] : persons)
            names << name;
        const QString file = GraphFile("network.eng", names);
        TGraphHeader header;
        TEgoNetDisplaySettings settings;
        TEgoNetModel graph;
        ReadGraphFile(file, header, settings, graph);
        int i = 0;
        for (const auto& [name, fields] : persons) {
            for (const QString& field : fields)
                graph.GetNode(i)->Attributes.AddAttribute(field.section('=', 0, 0), field.section('=', 1));
            ++i;
        }
        // The file is written again with the attributes, then opened in the window.
        WriteGraphFile(file, header, settings, graph);
        EXPECT_TRUE(window.OpenGraphFile(file));
    }

    TOrganizedNode* Person(const QString& caption)
    {
        for (TOrganizedNode* person : model().Nodes())
            if (person->Caption() == caption)
                return person;
        // Null when no caption matches exactly.
        return nullptr;
    }
    TfrmStayInTouch& OpenWindow()
    {
        Action("StayInTouch1")->trigger();
        // The window is looked up among the main window's children after the menu action opens it.
        auto* found = window.findChild<TfrmStayInTouch*>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // Each row reads columns 0 and 1 joined by " | ". By default hidden rows are skipped to check
    // the filter; passing false counts every row.
    static QStringList Rows(const QTreeWidget& list, bool visibleOnly = true)
    {
        QStringList rows;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            if (!visibleOnly || !list.topLevelItem(i)->isHidden())
                rows << list.topLevelItem(i)->text(0) + " | " + list.topLevelItem(i)->text(1);
        return rows;
    }

    // 1 March 2027, a minute before midnight.
    TClockAt clock{QDateTime(QDate(2027, 3, 1), QTime(23, 59))};
};

} // namespace

TEST_F(StayInTouchTest, AnOpenedNetworkSaysWhoIsOverdueOnTheStatusBarWithoutABox)
{
    // Ann, due monthly since 20 January, and Bo, never contacted, are overdue; Cy's birthday on 4
    // March is 3 days away. Di and Eve have no keep-in-touch interval.
    EXPECT_EQ(window.statusBar()->currentMessage(),
              "Stay in touch: 2 persons overdue for contact, 1 birthday in the next 7 days");
    // The summary appears only on the status bar, with no message box.
    EXPECT_TRUE(Questions().isEmpty());
}

TEST_F(StayInTouchTest, MarkingContactedKeepsTheDisplayPagesFilter)
{
    // Bo, the one to keep in touch every year, hidden by the Display page's filter.
    auto& attribute = *window.PageDisplay().findChild<QComboBox*>("cbAttribute");
    // The combo is stepped down one entry at a time until it reaches the attribute or its last
    // entry. The assertion after it catches a missing attribute.
    while (attribute.currentText() != "Keep in touch" && attribute.currentIndex() < attribute.count() - 1)
        QTest::keyClick(&attribute, Qt::Key_Down);
    ASSERT_EQ(attribute.currentText(), "Keep in touch");
    // Ticking "every year" in the Display page's value list hides Bo, the only person with that
    // value.
    ClickNamedCell(*window.PageDisplay().findChild<TListGrid*>("asgAttrVal"), "every year", 0);
    ASSERT_FALSE(Person("Bo Ek")->Visible);

    TfrmStayInTouch& stay = OpenWindow();
    QTreeWidget& overdue = stay.List(TfrmStayInTouch::tabOverdue);
    // Item 1 is Ann, since Bo is listed first.
    overdue.topLevelItem(1)->setSelected(true);
    stay.findChild<QPushButton*>("btnContactedToday")->click();
    // The date is the fixed clock's day, 1 March 2027.
    EXPECT_EQ(PersonValue(*Person("Ann Lee"), "last_contact"), "2027-03-01");
    EXPECT_FALSE(Person("Bo Ek")->Visible) << "the filter stays";
    EXPECT_EQ(attribute.currentText(), "Keep in touch");
}

TEST_F(StayInTouchTest, AnEmptyListSaysWhatFillsIt)
{
    TfrmStayInTouch& stay = OpenWindow();
    auto* hint = stay.findChild<QLabel*>("lbEmpty");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isHidden()) << "two are overdue";
    QTreeWidget& overdue = stay.List(TfrmStayInTouch::tabOverdue);
    overdue.selectAll();
    stay.findChild<QPushButton*>("btnContactedToday")->click();
    EXPECT_EQ(overdue.topLevelItemCount(), 0);
    // Once both are marked, the Overdue list is empty and the hint appears.
    EXPECT_FALSE(hint->isHidden());
    EXPECT_TRUE(hint->text().startsWith("Nobody is overdue. A person is listed here when \"Keep in touch\""));
    stay.Tabs().setCurrentIndex(TfrmStayInTouch::tabBirthdays);
    EXPECT_TRUE(hint->isHidden()) << "Cy's birthday is listed";
}

TEST_F(StayInTouchTest, TheWindowListsFiltersChoosesAndMarksContactedAsOneUndoStep)
{
    TfrmStayInTouch& stay = OpenWindow();
    EXPECT_EQ(stay.windowTitle(), "Stay in Touch");
    QTreeWidget& overdue = stay.List(TfrmStayInTouch::tabOverdue);
    // Ann's 9 days fit a due date one month after 20 January: 20 February to 1 March 2027 is 9
    // days. Bo, never contacted, comes first.
    EXPECT_EQ(Rows(overdue), QStringList({"Bo Ek | never in touch", "Ann Lee | 9 days"}));
    // The date is formatted with the current locale, so the check holds in any locale.
    const QString march4 = QLocale().toString(QDate(2027, 3, 4), QLocale::ShortFormat);
    EXPECT_EQ(Rows(stay.List(TfrmStayInTouch::tabBirthdays)), QStringList({"Cy Moss | " + march4}));
    // Born in 1990, Cy turns 37 in 2027.
    EXPECT_EQ(stay.List(TfrmStayInTouch::tabBirthdays).topLevelItem(0)->text(3), "turns 37");
    // Only Di, contacted a week before, is recent.
    EXPECT_EQ(Rows(stay.List(TfrmStayInTouch::tabRecent)).size(), 1);
    EXPECT_EQ(stay.Tabs().tabText(TfrmStayInTouch::tabOverdue), "Overdue (2)");
    EXPECT_EQ(stay.Tabs().tabToolTip(TfrmStayInTouch::tabBirthdays), "Birthdays of today and the next 30 days");

    // Type-ahead: the persons whose name holds the text, in any case.
    QTest::keyClicks(&stay.Filter(), "LEE");
    // The filter matches part of the name in any case and hides Bo's row.
    EXPECT_EQ(Rows(overdue), QStringList({"Ann Lee | 9 days"}));

    auto* contacted = stay.findChild<QPushButton*>("btnContactedToday");
    EXPECT_FALSE(contacted->isEnabled()) << "nothing selected";

    // A double click chooses the person in the graph and on the Persons page (without a layout
    // around the person, which would be an undo step of its own).
    Action("ArrangeAround1")->setChecked(false);
    // Bo's row is hidden but keeps index 0, so Ann is still item 1.
    const QPoint ann = overdue.visualItemRect(overdue.topLevelItem(1)).center();
    // The single click selects the row, which is what enables the button.
    QTest::mouseClick(overdue.viewport(), Qt::LeftButton, {}, ann);
    QTest::mouseDClick(overdue.viewport(), Qt::LeftButton, {}, ann);
    EXPECT_TRUE(Person("Ann Lee")->Selected());
    EXPECT_FALSE(Person("Bo Ek")->Selected());
    EXPECT_EQ(window.PagePersons().EditedPersons(), QList<TOrganizedNode*>{Person("Ann Lee")});

    // Contacted Today: the date of the local calendar, one undo step; Ann is no longer overdue.
    ASSERT_TRUE(contacted->isEnabled());
    contacted->click();
    EXPECT_EQ(PersonValue(*Person("Ann Lee"), "last_contact"), "2027-03-01");
    // Counting hidden rows too shows Ann's row is removed, not just hidden.
    EXPECT_EQ(Rows(overdue, false), QStringList({"Bo Ek | never in touch"}));
    // Pending events are processed before the undo action's text is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Action("Undo1")->text(), "Undo Contacted Today");
    Action("Undo1")->trigger();
    EXPECT_EQ(PersonValue(*Person("Ann Lee"), "last_contact"), "2027-01-20");
    // The undo does not refresh the list by itself here; Refresh brings both rows back.
    stay.Refresh();
    EXPECT_EQ(Rows(overdue, false).size(), 2);
}

TEST_F(StayInTouchTest, TheCalendarExportWritesTheFileOrSaysWhyNot)
{
    const QString file = Path("reminders.ics");
    // The scripted save dialog picks the file.
    SaveDialogAnswers(file);
    Action("ExportCalendar1")->trigger();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = Unfolded(written.readAll());
    EXPECT_EQ(lines.count("BEGIN:VEVENT"), 1);
    // One event holds Cy's birthday, and one to-do is made for each of the two overdue persons.
    EXPECT_EQ(lines.count("BEGIN:VTODO"), 2);
    EXPECT_TRUE(lines.contains("SUMMARY:Birthday: Cy Moss"));
    EXPECT_EQ(window.statusBar()->currentMessage(), "Exported 1 birthdays and 2 reminders to reminders.ics");

    const QString refused = Path("refused.ics");
    SaveDialogAnswers(refused);
    {
        // The block confines the refused writes to this one export.
        const TRefusedWrites full;
        Action("ExportCalendar1")->trigger();
    }
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages().first().Kind, TMessageKind::Warning);
    EXPECT_TRUE(dialogs.Messages().first().Text.startsWith("Cannot write \"" + refused + "\": "));
    // The refusal gives a warning naming the file, and no file is left behind.
    EXPECT_FALSE(QFile::exists(refused));
}

TEST_F(StayInTouchTest, TheColourChooserOffersTimeSinceContactForColoursOnly)
{
    TfrmLookByAttribute shapes(model(), TLookKind::Shape, "Shape by attribute");
    // Time since contact is offered to the colour chooser but hidden in the shape chooser.
    EXPECT_TRUE(shapes.SinceContact().isHidden());
    TfrmLookByAttribute colours(model(), TLookKind::Colour, "Color by attribute");
    EXPECT_FALSE(colours.SinceContact().isHidden());
    // The option's text doubles as its accessible name.
    EXPECT_EQ(colours.SinceContact().text(), colours.SinceContact().accessibleName());
    colours.SinceContact().setChecked(true);
    EXPECT_FALSE(colours.Attribute().isEnabled());
    EXPECT_EQ(colours.Mapping().Kind(), TLookKind::TimeSinceContact);
    QStringList shown;
    for (int i = 0; i < colours.Preview().count(); ++i)
        shown << colours.Preview().item(i)->text();
    // Checking the option disables the attribute choice and switches the mapping to time since
    // contact; the preview shows three bands.
    EXPECT_EQ(shown, QStringList({"within 2 weeks", "within 3 months", "never"}));
}
