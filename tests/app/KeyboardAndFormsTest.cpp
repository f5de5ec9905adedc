// The lists and the Connections page by keys alone, and the Persons page's fields showing what
// they hold.
#include "MainWindowTestSupport.h"
#include "app/grids/GridHelpers.h"
#include "app/grids/TListGrid.h"
#include "app/pages/TfrmPageConnections.h"
#include "app/pages/TfrmPagePersons.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// A list with a header, check boxes in column 0 (radio buttons with radio) and names in 1.
void Fill(TListGrid& grid, bool radio)
{
    // Row 0 is the header, so rows 1 to 3 get a box in column 0 and the name "Row n" in column 1.
    grid.setColumnCount(2);
    grid.SetRowCount(4);
    for (int row = 1; row < 4; ++row) {
        grid.MakeCheckCell(0, row, radio);
        grid.SetCell(1, row, QString("Row %1").arg(row));
    }
}

TEST(ListGridKeys, TheSpaceBarTicksTheCurrentRowAsAClickOnItsBoxDoes)
{
    TListGrid grid;
    Fill(grid, false);
    QSignalSpy clicked(&grid, &TListGrid::CellClicked);
    // The current cell is in the name column, row 2, yet the space bar ticks that row's box in
    // column 0.
    grid.SetCurrentCell(1, 2);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_TRUE(grid.IsChecked(0, 2));
    EXPECT_FALSE(grid.IsChecked(0, 1));
    ASSERT_EQ(clicked.size(), 1);
    // Grid row 2, less the one fixed header row, is Qt's row 1.
    EXPECT_EQ(clicked.first(), (QList<QVariant>{1, 0})) << "the box of the row, in Qt's rows";
    // A second space clears the box again, so check boxes toggle.
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_FALSE(grid.IsChecked(0, 2));

    // A radio button is chosen, and stays chosen; the others of the list go.
    TListGrid radios;
    Fill(radios, true);
    radios.SetChecked(0, 1, true);
    radios.SetCurrentCell(1, 3);
    QTest::keyClick(&radios, Qt::Key_Space);
    // Row 1 starts chosen. Two presses on row 3 leave it chosen, because a radio button is not
    // toggled off, and row 1 is cleared.
    QTest::keyClick(&radios, Qt::Key_Space);
    EXPECT_TRUE(radios.IsChecked(0, 3));
    EXPECT_FALSE(radios.IsChecked(0, 1));
}

class KeyboardTest : public MainWindowTest
{
protected:
    KeyboardTest()
    {
        TIniFile ini(ProgramIniPath());
        // A link type named "friend" is written to the program's INI before the graph opens, so
        // the Connections page has one type to tick.
        ini.WriteString("LinkTypes", "friend", QString::number(0x00009900));
        ini.UpdateFile();
        EXPECT_TRUE(window.OpenGraphFile(GraphFile("three.eng", {"Ann", "Bob", "Cid"})));
    }
};

TEST_F(KeyboardTest, TabGoesThroughTheConnectionsPageInOrderAndEnterCreatesTheLinks)
{
    window.SetActiveTab(TfrmMain::tabConnections);
    TfrmPageConnections& page = window.PageConnections();
    page.LPersons().setFocus();
    QStringList order{page.LPersons().objectName()};
    // Nineteen Tab presses visit twenty widgets, counting the starting list, in the order of the
    // expected names.
    for (int i = 0; i < 19; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"asgLPersons", "lbFilterL", "lbShowAllL", "tbLAll", "tbLNone", "asgRPersons",
                                  "lbFilterR", "lbShowAllR", "tbRAll", "tbRNone", "asgLinkTypes", "tbTypesAll",
                                  "tbTypesNone", "tbTypesNew", "tbTypesDelete", "cbStrength", "btnOtherAttributes",
                                  "btnCreateLinks", "btnDeleteLinks", "btnConnectAll"}));

    // Ann to Bob by keys: the lists are sorted by name.
    const auto tick = [](TListGrid& grid, int downs) {
        grid.setFocus();
        // Each tick starts on the name column of the first row under the header. It moves down the
        // given number of rows and presses space.
        grid.SetCurrentCell(1, grid.FixedRows());
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(&grid, Qt::Key_Down);
        QTest::keyClick(&grid, Qt::Key_Space);
    };
    // Both person lists are sorted by name, so Ann is the first row on the left and Bob the second
    // on the right.
    tick(page.LPersons(), 0);
    tick(page.RPersons(), 1);
    // All types are cleared before the first is ticked, which leaves exactly one type for the
    // link.
    SetAllChecks(page.LinkTypes(), false, 0);
    tick(page.LinkTypes(), 0);
    ASSERT_EQ(CountChecked(page.LinkTypes(), 0), 1) << "a type to make";
    auto* create = page.findChild<QPushButton*>("btnCreateLinks");
    create->setFocus();
    // Return on the focused button creates one link, from the left person to the right one.
    QTest::keyClick(create, Qt::Key_Return);
    ASSERT_EQ(model().LinkCount(), 1);
    EXPECT_EQ(model().GetLink(0)->Source->Caption(), "Ann");
    EXPECT_EQ(model().GetLink(0)->Target->Caption(), "Bob");
}

TEST_F(KeyboardTest, TheContactFieldsShowWhatIsTypedAndTheNameHeadingHasRoomForAccents)
{
    TfrmPagePersons& page = window.PagePersons();
    // The first person's row is checked, so the form edits that person.
    SetCheck(page.Grid(), true, page.Grid().FixedRows(), 0);
    auto* first = page.findChild<QLineEdit*>("edFirstName");
    first->setText(QString::fromUtf8("Åse Émile"));
    // setText does not emit textEdited, so the signal is sent by hand to run the page's edit
    // handling. The event loop then applies its updates.
    Q_EMIT first->textEdited(first->text());
    QCoreApplication::processEvents();

    auto* email = page.findChild<QLineEdit*>("edEMail");
    auto* contacts = email->parentWidget();
    EXPECT_GT(email->width(), contacts->width() / 2) << "the e-mail field takes the form's width";
    for (const char* name : {"edHomePhone", "edWorkPhone", "edCellPhone"}) {
        auto* number = page.findChild<QLineEdit*>(name);
        // Eight pixels are allowed for the frame and margins, so a full number and a five-digit
        // area code both fit.
        EXPECT_GE(number->width() - 8, number->fontMetrics().horizontalAdvance("0123 456789")) << name;
        auto* area = page.findChild<QLineEdit*>(QString(name) + "_Area");
        EXPECT_GE(area->width() - 8, area->fontMetrics().horizontalAdvance("01234")) << name;
    }

    // The accents above the capitals lie inside the heading, the text in its middle.
    auto* heading = page.findChild<QLabel*>("lbFullName");
    ASSERT_TRUE(heading->text().startsWith(QString::fromUtf8("Åse")));
    const QFontMetrics metrics(heading->font());
    // The centring offset plus the ascent gives the baseline, and boundingRect's top is negative
    // above it. For a contents height of 30, a font height of 20, an ascent of 16 and a top of
    // -19, the result is 5 + 16 - 19 = 2, inside the label.
    const int top = (heading->contentsRect().height() - metrics.height()) / 2 + metrics.ascent()
                    + metrics.boundingRect(QString::fromUtf8("ÅÉ")).top();
    EXPECT_GE(top, 0);
    EXPECT_TRUE(heading->alignment() & Qt::AlignVCenter);
}

} // namespace
