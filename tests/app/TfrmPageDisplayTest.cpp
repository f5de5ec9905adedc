/*
 * Tests for the display page, which filters the shown links by type and persons by attribute
 * value, colours persons and widens links from an attribute, and draws colour swatches and a
 * gradient. The fixture makes four persons and three links, one "friend" and two "colleague", then
 * attaches and shows the page. Helpers find the page's controls by object name, give attributes
 * and refresh the lists, click named grid cells and step the attribute combo box by key. The tests
 * then read colours, widths, visibility and pixels from the model and the widgets. The label tests
 * at the end use a temporary settings directory and check that the labels choice outlives the page
 * and the program run.
 */
#include "app/pages/TfrmPageDisplay.h"

#include "app/SettingsFiles.h"
#include "app/dialogs/TColorGrid64.h"
#include "app/dialogs/TfrmSelectColor.h"
#include "app/grids/GridHelpers.h"
#include "app/grids/TListGrid.h"
#include "looks/LegendContent.h"
#include "GridTestSupport.h"
#include "common/ScriptedDialogRunner.h"
#include "common/ScriptedDialogs.h"
#include "view/TEgoNetGraphEx.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr uint32_t kGreen = TfrmPageDisplay::DefaultStartColor;
constexpr uint32_t kDarkGreen = TfrmPageDisplay::DefaultEndColor;
// Half-way: n = 128, so G = 255 + MulDiv(128, 128 - 255, 255) = 191.
constexpr uint32_t kHalfway = 0x00BF00;

class DisplayPageTest : public ::testing::Test
{
protected:
    DisplayPageTest()
    {
        // All four persons start at one position; the group test moves them apart.
        for (const char* caption : {"Ann", "Bob", "Cid", "Dan"})
            persons << model().NewNode({50, 50}, caption);
        links << model().NewLink(persons[0], persons[1], "friend", "")
              << model().NewLink(persons[1], persons[2], "colleague", "")
              << model().NewLink(persons[2], persons[3], "colleague", "");
        page.AttachGraph(&host);
        page.show();
    }

    TEgoNetModel& model() { return host.Graph().Model(); }
    // Finds a child of the page by object name; the type defaults to the list grid, which most
    // controls here are.
    template <typename Widget = TListGrid>
    Widget& Control(const char* name)
    {
        Widget* widget = page.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    // Gives the objects the attribute with these values; "-" leaves one without it.
    template <typename Object>
    void Give(const QList<Object*>& objects, const QString& name, const QStringList& values)
    {
        // The objects and the values are matched by index.
        for (int i = 0; i < values.size(); ++i)
            if (values[i] != "-")
                objects[i]->Attributes.AddAttribute(name, values[i]);
        // The grids only list a new attribute after this refresh.
        page.RefreshLists();
    }
    void ClickCell(const char* grid, const QString& text, int column) { ClickNamedCell(Control(grid), text, column); }
    // Steps with the Down key, as a user would, so the page reacts to each change. It stops at the
    // last item when the attribute is not there, so callers check the result where it matters.
    void Choose(const QString& attribute)
    {
        auto& combo = Control<QComboBox>("cbAttribute");
        while (combo.currentText() != attribute && combo.currentIndex() < combo.count() - 1)
            QTest::keyClick(&combo, Qt::Key_Down);
    }
    QList<uint32_t> Colors() const
    {
        QList<uint32_t> colors;
        for (const TOrganizedNode* person : persons)
            colors << person->Color;
        return colors;
    }
    QList<int> Widths() const { return {links[0]->Width, links[1]->Width, links[2]->Width}; }
    QAccessibleInterface* Accessible(const char* name)
    {
        return QAccessible::queryAccessibleInterface(&Control<QWidget>(name));
    }
    // Reads a pixel of the label's pixmap, in the pixmap's own coordinates.
    QRgb Pixel(const char* label, QPoint at) { return Control<QLabel>(label).pixmap().toImage().pixel(at); }

    TEgoNetGraphEx host;
    TfrmPageDisplay page;
    QList<TOrganizedNode*> persons;
    QList<TEgoNetEdge*> links;
};

TEST_F(DisplayPageTest, LinkTypesAllNoneAndNameClicks)
{
    persons[0]->SetSelected(true);
    // "None" hides every link and also clears the selection.
    QTest::mouseClick(&Control<QToolButton>("ToolButton5"), Qt::LeftButton);
    EXPECT_EQ(model().ShownLinkCount(), 0);
    EXPECT_FALSE(persons[0]->Selected());
    persons[0]->SetSelected(true);
    QTest::mouseClick(&Control<QToolButton>("ToolButton4"), Qt::LeftButton);
    EXPECT_EQ(model().ShownLinkCount(), 3);
    EXPECT_EQ(model().SelectedNodeCount(), 0);

    // Clicking a type's name in column 1 toggles that type as its check box in column 0 does, so
    // only the friend link stays shown.
    ClickCell("asgLinkTypes", "colleague", 1);
    EXPECT_EQ(model().ShownLinks(), QList<TEgoNetEdge*>{links[0]});

    // Attached anew (an opened network, an undo), the page shows the graph's filter and keeps it.
    page.AttachGraph(nullptr);
    TListGrid& types = Control("asgLinkTypes");
    EXPECT_TRUE(IsChecked(types, FindRowByText(types, "friend", 1), 0));
    EXPECT_FALSE(IsChecked(types, FindRowByText(types, "colleague", 1), 0));
    EXPECT_EQ(model().ShownLinks(), QList<TEgoNetEdge*>{links[0]});

    ClickCell("asgLinkTypes", "colleague", 0);
    EXPECT_EQ(model().ShownLinkCount(), 3);
}

TEST_F(DisplayPageTest, PersonsAreColouredByNumberOrByRank)
{
    // Dan gets no age, so he keeps this colour; Cid's "na" is no number and is coloured as the
    // lowest.
    persons[3]->Color = 0x123456;
    Give(persons, "age", {"20", "30", "na", "-"});
    Give(persons, "city", {"Rome", "Berlin", "Paris", "-"});
    Give(persons, "team", {"A", "a", "-", "A"});
    // Cleared so the next check shows that the colouring itself marks the graph changed.
    host.Graph().SetIsChanged(false);
    ClickCell("asgAttrColor", "age", 0);
    EXPECT_EQ(Colors(), QList<uint32_t>({kGreen, kDarkGreen, kGreen, 0x123456})) << "missing counts as the lowest";
    EXPECT_TRUE(host.Graph().IsChanged()) << "the colours are saved with the graph";
    // With ages 20, 30 and 40, 30 is half-way; clicking the row again recolours with the new
    // values.
    persons[3]->Attributes.AddAttribute("age", "40");
    ClickCell("asgAttrColor", "age", 0);
    EXPECT_EQ(Colors(), QList<uint32_t>({kGreen, kHalfway, kGreen, kDarkGreen}));
    EXPECT_EQ(TfrmPageDisplay::BlendColor(kGreen, kDarkGreen, 50), kHalfway);

    // Text values are ranked in order, Berlin, Paris, Rome, and Dan, without a city, keeps the
    // dark green he got from age 40.
    ClickCell("asgAttrColor", "city", 0);
    EXPECT_EQ(Colors(), QList<uint32_t>({kDarkGreen, kGreen, kHalfway, kDarkGreen}));
    // "A" and "a" count as one value, so everyone who has it takes the start colour, while Cid
    // keeps his half-way colour from the city.
    ClickCell("asgAttrColor", "team", 0);
    EXPECT_EQ(Colors(), QList<uint32_t>({kGreen, kGreen, kHalfway, kGreen})) << "one value: the start colour";
}

TEST_F(DisplayPageTest, LinkWidthsFollowTheValuesWithHalvesToEven)
{
    // With start width 1 and end width 5, weights 0, 5 and 10 give 1, 1 + 4 * 0.5 = 3 and 5.
    Give(links, "weight", {"0", "5", "10"});
    Give(links, "cost", {"0", "1", "8"});
    ClickCell("asgAttrWidth", "weight", 0);
    EXPECT_EQ(Widths(), QList<int>({1, 3, 5}));
    ClickCell("asgAttrWidth", "cost", 0);
    EXPECT_EQ(links[1]->Width, 1) << "1 + round(4 * 0.125)";

    // Hidden links are widened by the shown links' values; one whose value is no number keeps its width.
    ClickCell("asgLinkTypes", "friend", 1);
    links[0]->Attributes.SetValue("weight", "heavy");
    links[0]->Width = 7;
    links[1]->Attributes.SetValue("weight", "20");
    ClickCell("asgAttrWidth", "weight", 0);
    EXPECT_EQ(Widths(), QList<int>({7, 5, 1}));
    // 30 against the shown range 10 to 20 gives 1 + 4 * (30 - 10) / 10 = 9.
    links[0]->Attributes.SetValue("weight", "30");
    ClickCell("asgAttrWidth", "weight", 0);
    EXPECT_EQ(links[0]->Width, 9) << "beyond the shown values, beyond the end width";

    TScriptedDialogs messages;
    // An end below the start is refused with one message, and the widths stay as they were.
    Control<QSpinBox>("SpinEdit1").setValue(3);
    Control<QSpinBox>("SpinEdit2").setValue(2);
    ClickCell("asgAttrWidth", "weight", 0);
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].Text, "End width must be equal or greater thar Start width.");
    EXPECT_EQ(Widths(), QList<int>({9, 5, 1}));

    // Reset restores widths 1 and 5 and unticks the width attribute.
    QTest::mouseClick(&Control<QLabel>("lbResetWidth"), Qt::LeftButton);
    EXPECT_EQ(Control<QSpinBox>("SpinEdit1").value(), 1);
    EXPECT_EQ(Control<QSpinBox>("SpinEdit2").value(), 5);
    EXPECT_EQ(CountChecked(Control("asgAttrWidth"), 0), 0);
}

TEST_F(DisplayPageTest, PersonsAreShownByCheckedValues)
{
    Give(persons, "city", {"Rome", "Paris", "na", "-"});
    Choose("city");
    EXPECT_EQ(Control("asgAttrVal").RowCount(), 4) << "Paris, Rome, na";
    // "None" unticks every value, which hides and disables everyone who has a city; Dan, without
    // one, stays.
    QTest::mouseClick(&Control<QToolButton>("ToolButton11"), Qt::LeftButton);
    for (const TOrganizedNode* person : persons)
        EXPECT_EQ(person->Visible && person->Enabled, person == persons[3]) << person->Caption().toStdString();

    ClickCell("asgAttrVal", "Paris", 0);
    // Ticking Paris and clicking the name "na" bring back Bob and Cid, while Ann in Rome stays
    // hidden.
    ClickCell("asgAttrVal", "na", 1);
    EXPECT_FALSE(persons[0]->Enabled || persons[0]->Visible);
    EXPECT_TRUE(persons[1]->Enabled && persons[1]->Visible && persons[2]->Enabled && persons[3]->Enabled);

    // A graph attached anew keeps whom the filter hid; no attribute and no value is offered.
    host.Graph().SetIsChanged(false);
    page.AttachGraph(nullptr);
    EXPECT_FALSE(persons[0]->Enabled || persons[0]->Visible);
    EXPECT_FALSE(host.Graph().IsChanged());
    EXPECT_EQ(Control<QComboBox>("cbAttribute").currentText(), "");
    EXPECT_EQ(Control("asgAttrVal").RowCount(), 1);
}

TEST_F(DisplayPageTest, AttributesShowTheirCaptionsAndMonthsComeInTheCalendarsOrder)
{
    // "december" in lower case still takes its calendar place after March.
    Give(persons, "birthday_month", {"March", "december", "-", "January"});
    Give(persons, "town", {"Oslo", "-", "-", "-"});
    Give(persons, "last_contact", {"2027-01-20", "-", "-", "-"});
    TListGrid& colours = Control("asgAttrColor");
    QStringList listed;
    for (int row = colours.FixedRows(); row < colours.RowCount(); ++row)
        listed << colours.Cell(1, row);
    // Known attribute names are listed by their captions, in the captions' order, and an unknown
    // one such as "town" by its own name.
    EXPECT_EQ(listed, QStringList({"Birth month", "Last contact", "town"}));
    Choose("Birth month");
    ASSERT_EQ(Control<QComboBox>("cbAttribute").currentText(), "Birth month");
    QStringList values;
    // Columns 0 and 1 are the check and the text: all three months are ticked, in calendar order.
    GetCheckedTexts(Control("asgAttrVal"), values, 0, 1);
    EXPECT_EQ(values, QStringList({"January", "March", "december"}));
    // Unticking March hides the person born in March, by the attribute's name.
    ClickCell("asgAttrVal", "March", 0);
    EXPECT_FALSE(persons[0]->Visible);
    EXPECT_TRUE(persons[1]->Visible && persons[3]->Visible);

    // Colouring by month ranks by the same calendar order: January first, December last.
    ClickCell("asgAttrColor", "Birth month", 0);
    EXPECT_EQ(persons[3]->Color, kGreen) << "January first";
    EXPECT_EQ(persons[1]->Color, kDarkGreen) << "December last";
}

TEST_F(DisplayPageTest, GroupsStayWholeAndTickingAValueAgainGivesBackThePicture)
{
    // Ann, Bob and Cid apart; a group of four, linked to Ann, in the middle; the program draws
    // disabled persons grey.
    TEgoNetGraphDisplay& view = host.Graph();
    // A fixed size, with shapes, edges and disabled persons drawn, so the pictures can be compared
    // pixel for pixel.
    view.resize(400, 300);
    view.SetShowShape(true);
    view.SetShowEdges(true);
    view.SetShowDisabledNodes(true);
    QList<TOrganizedNode*> members;
    for (int i = 0; i < 4; ++i) {
        members << model().NewNode({180 + 20 * i, 150}, QStringLiteral("M%1").arg(i));
        model().NewLink(persons[0], members.last(), "friend", "");
    }
    for (int i = 0; i < 4; ++i)
        persons[i]->Position = QPoint(40 + 100 * i, 40);
    // Dan and the fourth member have no city and always pass. Unticking Bergen hides indices 0 and
    // 2; unticking Oslo hides index 1.
    Give(persons, "city", {"Bergen", "Oslo", "Bergen", "-"});
    Give(members, "city", {"Bergen", "Oslo", "Bergen", "-"});
    model().SelectAll(false);
    for (TOrganizedNode* member : members)
        member->SetSelected(true);
    TOrganizedNode* group = model().GroupSelected("Four", view.Settings());
    model().SelectAll(false);
    Choose("city");
    // Renders the whole view into an image through the view's own Paint.
    const auto picture = [&view] {
        QImage image(view.size(), QImage::Format_RGB32);
        QPainter canvas(&image);
        view.Paint(canvas, view.rect());
        return image;
    };
    // Four flags per node, in model order, so a round of unticking and ticking again can be
    // checked as a whole.
    const auto flags = [this] {
        QList<bool> all;
        for (const TOrganizedNode* node : model().Nodes())
            all << node->Enabled << node->Visible << node->Selected() << node->Expanded;
        return all;
    };
    for (const bool expanded : {false, true}) {
        // Expanding selects the members, which come back selected.
        if (expanded)
            model().Expand(group);
        for (const char* value : {"Bergen", "Oslo"}) {
            SCOPED_TRACE(std::string(expanded ? "expanded, " : "collapsed, ") + value);
            const QImage before = picture();
            const QList<bool> shown = flags();
            ClickCell("asgAttrVal", value, 0);
            const bool bergen = QLatin1String(value) == "Bergen";
            for (int i = 0; i < 4; ++i) {
                const bool passes = i == 3 || (i == 1) == bergen;
                // Members are drawn only while their group is expanded, and the group itself is
                // always drawn.
                EXPECT_EQ(view.Draws(*members[i]), expanded && passes) << i;
                EXPECT_EQ(view.Draws(*persons[i]), passes) << i;
            }
            EXPECT_TRUE(view.Draws(*group));
            // Hidden, not grey: nothing is left where Ann was.
            if (bergen) {
                EXPECT_EQ(picture().pixel(persons[0]->Position), QColor(Qt::white).rgb());
            }
            // Ticking the value again must bring back every flag and every pixel.
            ClickCell("asgAttrVal", value, 0);
            EXPECT_EQ(flags(), shown);
            EXPECT_EQ(picture(), before);
        }
    }

    // Ticking what is ticked already changes nothing, so it is no edit.
    view.SetIsChanged(false);
    // "All" when every value is ticked already.
    QTest::mouseClick(&Control<QToolButton>("ToolButton10"), Qt::LeftButton);
    EXPECT_FALSE(view.IsChanged());
}

TEST_F(DisplayPageTest, RefreshKeepsWhatIsCurrentAndRelistsWhatIsStale)
{
    Give(persons, "city", {"Rome", "Paris", "-", "-"});
    Choose("city");
    ClickCell("asgLinkTypes", "friend", 1);
    ClickCell("asgAttrColor", "city", 0);
    // A refresh with nothing changed keeps every tick and the chosen attribute.
    page.RefreshLists();
    EXPECT_EQ(CountChecked(Control("asgLinkTypes"), 0), 1);
    EXPECT_EQ(CountChecked(Control("asgAttrColor"), 0), 1);
    EXPECT_EQ(Control<QComboBox>("cbAttribute").currentText(), "city");

    // A new type is listed and shown; the type the user hid stays hidden.
    model().NewLink(persons[0], persons[3], "neighbour", "");
    // Deleting the chosen attribute empties the combo box and leaves the colour grid with only its
    // header.
    model().DeleteNodeAttribute("city");
    page.RefreshLists();
    TListGrid& types = Control("asgLinkTypes");
    EXPECT_EQ(types.RowCount(), 4);
    // The new "neighbour" type is ticked and "friend" stays unticked, so two colleague links and
    // one neighbour link are shown.
    EXPECT_EQ(CountChecked(types, 0), 2);
    EXPECT_FALSE(IsChecked(types, FindRowByText(types, "friend", 1), 0));
    EXPECT_EQ(model().ShownLinkCount(), 3);
    EXPECT_EQ(Control<QComboBox>("cbAttribute").currentText(), "");
    EXPECT_EQ(Control("asgAttrVal").RowCount(), 2);
    EXPECT_EQ(Control("asgAttrColor").RowCount(), 1);
}

TEST_F(DisplayPageTest, BlendAndGradientReachBothEnds)
{
    // The percentage is held to 0..100, and NaN gives the start colour.
    EXPECT_EQ(TfrmPageDisplay::BlendColor(0x102030, 0x405060, -5), 0x102030u);
    EXPECT_EQ(TfrmPageDisplay::BlendColor(0x102030, 0x405060, 250), 0x405060u);
    EXPECT_EQ(TfrmPageDisplay::BlendColor(0x102030, 0x405060, std::nan("")), 0x102030u);
    // The 512-pixel bar holds 256 stripes of two pixels each, so y 256 falls in stripe 128,
    // half-way between the two colours.
    QImage bar(4, 512, QImage::Format_RGB32);
    QPainter canvas(&bar);
    TfrmPageDisplay::PaintGradient(canvas, bar.rect(), 0x0000FF, true, 0xFF0000);
    canvas.end();
    EXPECT_EQ(bar.pixel(3, 0), qRgb(255, 0, 0));
    EXPECT_EQ(bar.pixel(0, 256), qRgb(127, 0, 128)) << "stripe 128";
    EXPECT_EQ(bar.pixel(0, 511), qRgb(0, 0, 255));
}

TEST_F(DisplayPageTest, TheStartColourIsPickedAboveThePointNearTheBottom)
{
    auto& swatch = Control<QLabel>("Image1");
    const int bottom = swatch.screen()->availableGeometry().bottom();
    // Moves the page so the swatch sits 20 pixels above the screen's usable bottom; the assert
    // checks that a picker placed below the press would not fit.
    page.move(page.pos() + QPoint(0, bottom - 20 - swatch.mapToGlobal(QPoint()).y()));
    const QPoint at = swatch.mapToGlobal(QPoint(5, 5));
    ASSERT_GT(at.y() + TfrmSelectColor::WindowHeight(), bottom);
    TScriptedDialogRunner runner;
    int top = 0;
    runner.Then([&](QDialog& dialog) {
        top = dialog.pos().y();
        auto& grid = *dialog.findChild<TColorGrid64*>("ColorGrid");
        QTest::mousePress(&grid, Qt::LeftButton, {}, grid.CellRect(17).center());
        QTest::mouseRelease(&grid, Qt::LeftButton, {}, grid.CellRect(17).center());
    });
    QTest::mousePress(&swatch, Qt::LeftButton, {}, QPoint(5, 5));
    // The picker is placed with its bottom edge at the press point instead.
    EXPECT_EQ(top, at.y() - TfrmSelectColor::WindowHeight());
    EXPECT_EQ(Pixel("Image1", {7, 7}), qRgb(255, 204, 0));
    EXPECT_EQ(Pixel("Image1", {0, 0}), qRgb(0x7F, 0x9D, 0xB9)) << "the frame";
    // Stripes 0 and 255 of the 90-pixel bar are empty: it runs from stripe 1 to stripe 254.
    EXPECT_EQ(Pixel("Image3", {0, 7}), qRgb(254, 204, 0));
    EXPECT_EQ(Pixel("Image3", {89, 7}), qRgb(1, 128, 0));

    // Ann, with age 1, gets the newly picked start colour, and Bob, with age 2, the end colour.
    Give(persons, "age", {"1", "2", "-", "-"});
    ClickCell("asgAttrColor", "age", 0);
    EXPECT_EQ(persons[0]->Color, 0x00CCFFu);
    EXPECT_EQ(persons[1]->Color, kDarkGreen);
    // With an attribute chosen, a new colour recolours at once.
    runner.Then([&](QDialog& dialog) {
        auto& grid = *dialog.findChild<TColorGrid64*>("ColorGrid");
        QTest::mousePress(&grid, Qt::LeftButton, {}, grid.CellRect(17).center());
        QTest::mouseRelease(&grid, Qt::LeftButton, {}, grid.CellRect(17).center());
    });
    // Age is still ticked, so the end colour picked here recolours Bob at once.
    QTest::mousePress(&Control<QLabel>("Image2"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(persons[1]->Color, 0x00CCFFu);
    // The keyboard reaches the link as the mouse does.
    EXPECT_EQ(Control<QLabel>("lbResetColors").focusPolicy(), Qt::StrongFocus);
    // Reset takes the keyboard too: Space resets the colours, the scale's first pixel turns back,
    // and the colour attribute is unticked.
    QTest::keyClick(&Control<QLabel>("lbResetColors"), Qt::Key_Space);
    EXPECT_EQ(Pixel("Image3", {0, 7}), qRgb(0, 255, 0));
    EXPECT_EQ(CountChecked(Control("asgAttrColor"), 0), 0);
}

TEST_F(DisplayPageTest, EveryControlIsNamedByItsCaption)
{
    // Each object name is paired with the text of its caption, trailing colon and spaces included,
    // which must be the control's accessible name.
    const QList<std::pair<const char*, QString>> controls{
        {"asgLinkTypes", "Show links of selected link types:"}, {"ToolButton4", "All"}, {"ToolButton5", "None"},
        {"asgAttrWidth", "Set edge width (in pixels) based on selected attribute: "}, {"SpinEdit1", "Start with:"},
        {"SpinEdit2", "End width:"}, {"lbResetWidth", "Reset"}, {"ToolButton10", "All"}, {"ToolButton11", "None"},
        {"asgAttrVal", "Show Persons based on selected attribute values "}, {"Image1", "Start color:"},
        {"asgAttrColor", "Color nodes based on selected attribute: "}, {"Image2", "End color:"},
        {"lbResetColors", "Reset"}, {"Image3", "Color scale"}};
    for (const auto& [name, caption] : controls)
        EXPECT_EQ(Accessible(name)->text(QAccessible::Name), caption) << name;
    // A combo box is named by its label.
    for (const auto& [name, caption] : {std::pair{"cbAttribute", "Attribute:"}, std::pair{"cbLabels", "Labels:"}}) {
        // A combo box gets no name of its own here; instead exactly one label is related to it.
        const auto labels = Accessible(name)->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1) << name;
        EXPECT_EQ(labels[0].first->text(QAccessible::Name), caption);
    }
}

TEST_F(DisplayPageTest, TheLegendNamesWhatColoursAndWidthsFollow)
{
    Give(persons, "age", {"20", "30", "na", "40"});
    Give(persons, "city", {"Rome", "Berlin", "Paris", "Rome"});
    Give(links, "strength", {"1", "2", "3"});
    // Returns an empty section when no section has the title, which the city check below relies
    // on.
    const auto section = [this](const QString& title) {
        for (const TLegendSection& section : DeriveLegend(model()))
            if (section.Title == title)
                return section;
        return TLegendSection{};
    };
    const auto items = [](const TLegendSection& section) {
        QStringList texts;
        QList<uint32_t> looks;
        for (const TLegendItem& item : section.Items) {
            texts << item.Text;
            looks << item.Colour;
        }
        return std::pair{texts, looks};
    };
    ClickCell("asgAttrColor", "city", 0);
    // The city values are listed sorted, each with the colour it gave: start, half-way and end.
    EXPECT_EQ(items(section("Color: city")),
              std::pair(QStringList{"Berlin", "Paris", "Rome"}, QList<uint32_t>{kGreen, kHalfway, kDarkGreen}));
    // A missing age is coloured as the lowest: the ages explain the colours all the same.
    ClickCell("asgAttrColor", "age", 0);
    EXPECT_EQ(items(section("Color: age")).first, (QStringList{"20", "30", "40", "na"}));
    EXPECT_EQ(items(section("Color: age")).second.last(), kGreen);
    // Colouring by age replaced the city colouring, so only one colour section is left.
    EXPECT_TRUE(section("Color: city").Title.isEmpty());
    // The row is found by the caption "Strength" for the attribute "strength"; widths 1 to 5 span
    // the three values.
    ClickCell("asgAttrWidth", "Strength", 0);
    const TLegendSection widths = section("Link width: Strength");
    ASSERT_EQ(widths.Items.size(), 3);
    EXPECT_EQ(widths.Items[0].Size, 1);
    EXPECT_EQ(widths.Items[2].Size, 5);
}

// "Labels:" reaches the graph at once and, being the program's choice, every graph a page is
// attached to later, also after the program starts again.
TEST(DisplayPageLabelsTest, TheLabelsChoiceIsKeptWithTheProgram)
{
    QTemporaryDir settings;
    SetSettingsDirectory(settings.path());
    {
        TEgoNetGraphEx host;
        TfrmPageDisplay page;
        page.AttachGraph(&host);
        auto* choice = page.findChild<QComboBox*>("cbLabels");
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->currentText(), "always");
        EXPECT_FALSE(host.Graph().LabelsWhenReadable());
        choice->setCurrentIndex(1);
        // setCurrentIndex alone does not emit activated, which only user interaction sends, so the
        // signal is emitted by hand.
        Q_EMIT choice->activated(1);
        EXPECT_EQ(choice->currentText(), "when readable");
        EXPECT_TRUE(host.Graph().LabelsWhenReadable());
    }
    TEgoNetGraphEx host;
    TfrmPageDisplay page;
    page.AttachGraph(&host);
    EXPECT_TRUE(host.Graph().LabelsWhenReadable());
    SetSettingsDirectory(QString());
}

// Until the user chooses, a network of more than 300 persons (groups are no persons) opens with
// labels "when readable"; the user's choice, either way, holds for every network.
TEST(DisplayPageLabelsTest, LargeNetworksShowLabelsWhenReadableUntilTheUserChooses)
{
    QTemporaryDir settings;
    SetSettingsDirectory(settings.path());
    TEgoNetGraphEx host;
    TfrmPageDisplay page;
    auto* choice = page.findChild<QComboBox*>("cbLabels");
    TEgoNetModel& model = host.Graph().Model();
    for (int i = 0; i < 300; ++i)
        model.NewNode({i, i}, QStringLiteral("P%1").arg(i));
    // A group does not count as a person, so this is 300 persons, not more than 300.
    model.NewNode({5, 5}, "Group")->IsGroup = true;
    page.AttachGraph(&host);
    EXPECT_FALSE(host.Graph().LabelsWhenReadable()) << "300 persons and a group";
    EXPECT_EQ(choice->currentText(), "always");
    // 301 persons: attaching again switches to "when readable".
    model.NewNode({301, 301}, "P300");
    page.AttachGraph(&host);
    EXPECT_TRUE(host.Graph().LabelsWhenReadable());
    EXPECT_EQ(choice->currentText(), "when readable");

    choice->setCurrentIndex(0);
    // Once the user has chosen, the choice holds for the large network too.
    Q_EMIT choice->activated(0);
    page.AttachGraph(&host);
    EXPECT_FALSE(host.Graph().LabelsWhenReadable()) << "chosen by the user";
    EXPECT_EQ(choice->currentText(), "always");
    SetSettingsDirectory(QString());
}

} // namespace
