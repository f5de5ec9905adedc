/*
 * Tests the colour palettes and TLookMapping, which turns one attribute into colours, shapes,
 * sizes, labels, link colours or groups. A fixture builds five persons, all rectangles of size 22,
 * with a kind (words, one missing, one differing only in letter case) and an age (one missing).
 * Each test builds a mapping and reads its entries, bounds or problem. It then applies the mapping
 * and checks the changed looks and the count Apply returns. Later tests cover month order, name
 * captions, link attributes, grouping, and the time-since-contact mapping with its legend.
 */
#include "foundation/Colors.h"
#include "looks/LegendContent.h"
#include "looks/Palette.h"
#include "looks/TLookMapping.h"
#include "model/PersonKeys.h"
#include "model/TEgoNetModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

class LookMappingTest : public ::testing::Test
{
protected:
    // Persons with a kind of tie (words, one missing, one in other letter case) and an age.
    LookMappingTest()
    {
        // After case folding, kind has four values: family, friend, work and the missing "na".
        // Ages 30, 50, 40 and 70, with person 1 missing, span 30 to 70.
        const std::initializer_list<std::tuple<const char*, const char*, const char*>> persons{
            {"Ann Lee", "work", "30"}, {"Bob Stone", "family", "na"}, {"Cid", "Work", "50"},
            {"Dan", "na", "40"},       {"Eve", "friend", "70"}};
        for (const auto& [name, kind, age] : persons) {
            TOrganizedNode* person = model.NewNode({10, 10}, name);
            person->Attributes.AddAttribute("kind", kind);
            person->Attributes.AddAttribute("age", age);
            person->Shape = kShapeRectangle;
            person->Size = 22;
        }
    }
    TOrganizedNode* Person(int i) { return model.GetNode(i); }
    // Returns how many items Apply changed. An empty TSizeRange gives sizes 10 to 40, as the size
    // test shows.
    int Apply(TLookKind kind, const QString& attribute, TSizeRange sizes = {})
    {
        return TLookMapping(model, kind, attribute, sizes).Apply(model, settings);
    }

    TEgoNetModel model;
    TDisplayDefaults settings;
};

TEST(Palette, QualitativeStartsColourBlindSafeAndNeverRepeats)
{
    // Okabe and Ito's orange, sky blue, bluish green, yellow, blue, vermillion, reddish purple.
    const std::vector<uint32_t> okabeIto{0x00009FE6, 0x00E9B456, 0x00739E00, 0x0042E4F0,
                                         0x00B27200, 0x00005ED5, 0x00A779CC};
    // The first seven colours must match the listed table exactly.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(QualitativeColour(i), okabeIto[size_t(i)]);
    // Seeding the set with the missing grey means 81 elements only if all 80 palette colours are
    // distinct and none equals that grey.
    std::set<uint32_t> colours{kMissingColour};
    for (int i = 0; i < 80; ++i)
        colours.insert(QualitativeColour(i));
    EXPECT_EQ(colours.size(), 81u) << "no value shares a colour with another or with the missing grey";
}

TEST(Palette, SequentialRunsFromDarkToLightThroughItsEnds)
{
    const auto lightness = [](uint32_t c) { return Luminance(c); };
    EXPECT_EQ(SequentialColour(0), 0x00540144u);
    EXPECT_EQ(SequentialColour(1), 0x0025E7FDu);
    // Positions are clamped: -3 gives the colour at 0, and 7 the colour at 1.
    EXPECT_EQ(SequentialColour(-3), SequentialColour(0));
    EXPECT_EQ(SequentialColour(7), SequentialColour(1));
    // Twenty-one samples, 0.05 apart, must each be strictly lighter than the one before.
    for (int i = 1; i <= 20; ++i)
        EXPECT_GT(lightness(SequentialColour(i / 20.0)), lightness(SequentialColour((i - 1) / 20.0))) << i;
    // Mixing halfway from black halves each channel: 0xFF gives 127.5, which becomes 0x80, and
    // 0x80 and 0x40 become 0x40 and 0x20.
    EXPECT_EQ(MixColours(0x00000000, 0x00FF8040, 0.5), 0x00804020u);
}

TEST_F(LookMappingTest, WordsGetThePaletteInTheirOrderAndMissingIsGrey)
{
    const TLookMapping mapping(model, TLookKind::Colour, "kind");
    ASSERT_FALSE(mapping.Numeric());
    ASSERT_EQ(mapping.Entries().size(), 4) << "work and Work are one value";
    EXPECT_EQ(mapping.Entries()[0].Value, "family");
    EXPECT_EQ(mapping.Entries()[3].Value, "na");
    EXPECT_TRUE(mapping.Entries()[3].Missing);
    // All five persons change from their default colour.
    EXPECT_EQ(Apply(TLookKind::Colour, "kind"), 5);
    // Palette index follows entry order: family (person 1) takes 0, friend (person 4) takes 1, and
    // work (persons 0 and 2) takes 2.
    EXPECT_EQ(Person(1)->Color, QualitativeColour(0));
    EXPECT_EQ(Person(4)->Color, QualitativeColour(1));
    EXPECT_EQ(Person(0)->Color, QualitativeColour(2));
    EXPECT_EQ(Person(2)->Color, Person(0)->Color);
    EXPECT_EQ(Person(3)->Color, kMissingColour);
    EXPECT_EQ(Apply(TLookKind::Colour, "kind"), 0) << "a second time changes nothing";
}

TEST_F(LookMappingTest, MonthsTakeTheirLooksInTheCalendarsOrder)
{
    const QStringList months{"March", "january", "December", "na", "May"};
    for (int i = 0; i < months.size(); ++i)
        Person(i)->Attributes.AddAttribute("birthday_month", months[i]);
    const TLookMapping mapping(model, TLookKind::Colour, "birthday_month");
    QStringList order;
    for (const TLookEntry& entry : mapping.Entries())
        order << entry.Value;
    // Month names sort by the calendar whatever their case, and the missing value goes last.
    // Person 1's "january" therefore takes palette colour 0.
    EXPECT_EQ(order, QStringList({"january", "March", "May", "December", "na"}));
    Apply(TLookKind::Colour, "birthday_month");
    EXPECT_EQ(Person(1)->Color, QualitativeColour(0));

    // A word that names no month leaves the alphabet's order.
    QStringList values{"May", "Maybe", "April"};
    // OrderValues sorts in place. "Maybe" names no month, so the whole list falls back to
    // alphabetical order.
    OrderValues(values);
    EXPECT_EQ(values, QStringList({"April", "May", "Maybe"}));
}

TEST_F(LookMappingTest, NumbersRunAlongTheGradientFromLowestToHighest)
{
    const TLookMapping mapping(model, TLookKind::Colour, "age");
    EXPECT_TRUE(mapping.Numeric());
    // The bounds skip person 1's "na".
    EXPECT_EQ(mapping.Lowest(), 30);
    EXPECT_EQ(mapping.Highest(), 70);
    Apply(TLookKind::Colour, "age");
    EXPECT_EQ(Person(0)->Color, SequentialColour(0));
    // Age 40 lies (40 - 30) / (70 - 30) = 0.25 along the gradient.
    EXPECT_EQ(Person(3)->Color, SequentialColour(0.25));
    EXPECT_EQ(Person(4)->Color, SequentialColour(1));
    EXPECT_EQ(Person(1)->Color, kMissingColour);
}

TEST_F(LookMappingTest, ShapesOneAValueAndMissingKeepsItsShape)
{
    // Person 3 has the missing kind, so its star must survive the mapping.
    Person(3)->Shape = kShapeStar;
    Apply(TLookKind::Shape, "kind");
    EXPECT_EQ(Person(1)->Shape, TLookMapping::ShapeOrder()[0]);
    EXPECT_EQ(Person(4)->Shape, TLookMapping::ShapeOrder()[1]);
    EXPECT_EQ(Person(0)->Shape, TLookMapping::ShapeOrder()[2]);
    EXPECT_EQ(Person(2)->Shape, Person(0)->Shape);
    EXPECT_EQ(Person(3)->Shape, kShapeStar);
    const QList<uint8_t>& order = TLookMapping::ShapeOrder();
    // ShapeOrder holds 11 distinct shapes, and kNoShape is not among them.
    EXPECT_EQ(std::set<uint8_t>(order.begin(), order.end()).size(), 11u);
    EXPECT_FALSE(order.contains(uint8_t(kNoShape))) << "every value must show a shape";
}

TEST_F(LookMappingTest, SizesSpreadNumbersOverTheRangeAndRefuseWords)
{
    Apply(TLookKind::Size, "age");
    EXPECT_EQ(Person(0)->Size, 10);
    // In the range 10 to 40, age 40 gives 10 + 0.25 * 30 = 17.5, rounded to 18.
    EXPECT_EQ(Person(3)->Size, 18) << "a quarter of the way, rounded";
    EXPECT_EQ(Person(4)->Size, 40);
    EXPECT_EQ(Person(1)->Size, 22) << "no age: keeps its size";
    Apply(TLookKind::Size, "age", {4, 8});
    // In the range 4 to 8, age 50 at 0.5 gives 6.
    EXPECT_EQ(Person(2)->Size, 6);

    const TLookMapping words(model, TLookKind::Size, "kind");
    // Words cannot become sizes: the mapping reports a problem, and Apply changes nothing. Person
    // 0 keeps the 4 from the previous apply.
    EXPECT_FALSE(words.Problem().isEmpty());
    EXPECT_EQ(words.Apply(model, settings), 0);
    EXPECT_EQ(Person(0)->Size, 4) << "refused: nothing changes";
    // Also refused: a range whose lower end exceeds its upper end, an unknown attribute, and an
    // empty attribute name.
    EXPECT_FALSE(TLookMapping(model, TLookKind::Size, "age", {30, 20}).Problem().isEmpty());
    EXPECT_FALSE(TLookMapping(model, TLookKind::Colour, "nothing").Problem().isEmpty());
    EXPECT_FALSE(TLookMapping(model, TLookKind::Colour, "").Problem().isEmpty());
}

TEST_F(LookMappingTest, LabelsShowTheValueAndShowNamesBringsTheNamesBack)
{
    // Only person 0 gets name attributes before the labels are applied.
    Person(0)->Attributes.AddAttribute(PersonKeys::FirstName, "Ann");
    Person(0)->Attributes.AddAttribute(PersonKeys::LastName, "Lee");
    EXPECT_EQ(Apply(TLookKind::Label, "kind"), 5);
    EXPECT_EQ(Person(0)->Caption(), "work");
    EXPECT_EQ(Person(2)->Caption(), "Work") << "each shows its value as written";
    EXPECT_EQ(Person(3)->Caption(), "") << "no value, no label";
    QString value;
    // The test expects person 1, who had no name attributes, to have a first name "Bob" after
    // labelling, and person 4 to have a last-name attribute too.
    ASSERT_TRUE(Person(1)->Attributes.GetValue(PersonKeys::FirstName, value));
    EXPECT_EQ(value, "Bob") << "a person without name attributes keeps its label there";
    EXPECT_TRUE(Person(4)->Attributes.HasAttribute(PersonKeys::LastName)) << "every person has the same names";

    // ShowNames rebuilds all five captions from the name attributes. FullName drops an empty part
    // and adds no stray space.
    EXPECT_EQ(ShowNames(model), 5);
    EXPECT_EQ(Person(0)->Caption(), "Ann Lee");
    EXPECT_EQ(Person(1)->Caption(), "Bob Stone");
    EXPECT_EQ(Person(3)->Caption(), "Dan");
    EXPECT_EQ(FullName("", "Lee"), "Lee");
    EXPECT_EQ(FullName("Ann", ""), "Ann");
}

TEST_F(LookMappingTest, LinkColoursFollowTheLinksOwnAttribute)
{
    // Four links from person 0. Odd i get strength 0.5 and even i get 1, so link 0 lies at the low
    // end and link 1 at the high end.
    for (int i = 1; i < 5; ++i)
        model.NewLink(Person(0), Person(i), "knows", "")->Attributes.AddAttribute("strength", i % 2 ? "0.5" : "1");
    const TLookMapping mapping(model, TLookKind::LinkColour, "strength");
    ASSERT_TRUE(mapping.Numeric());
    EXPECT_EQ(mapping.Apply(model, settings), 4);
    EXPECT_EQ(model.GetLink(0)->Color, SequentialColour(0));
    EXPECT_EQ(model.GetLink(1)->Color, SequentialColour(1));
    EXPECT_EQ(Person(0)->Color, TOrganizedNode().Color) << "persons keep their colour";
}

TEST_F(LookMappingTest, GroupingMakesOneCollapsedGroupAValueOfPersonsInNoGroup)
{
    // Person 4, the only friend, goes into group "old" first, so no friend is left outside a
    // group.
    Person(4)->SetSelected(true);
    TOrganizedNode* old = model.GroupSelected("old", settings);
    ASSERT_NE(old, nullptr);
    // Two new groups, family and work. Persons without a value get none.
    EXPECT_EQ(Apply(TLookKind::Grouping, "kind"), 2) << "Eve, the only friend, is in a group already";
    EXPECT_EQ(model.GroupCount(), 3);
    QStringList captions;
    for (const TOrganizedNode* node : model.Nodes())
        if (node->IsGroup)
            captions << node->Caption();
    EXPECT_EQ(captions, (QStringList{"old", "family", "work"}));
    // The work group is the last node added.
    const TOrganizedNode* work = model.GetNode(model.NodeCount() - 1);
    EXPECT_TRUE(Person(0)->InGroup(work->ID));
    EXPECT_TRUE(Person(2)->InGroup(work->ID));
    EXPECT_FALSE(Person(0)->Visible) << "collapsed";
    EXPECT_FALSE(Person(3)->HasGroups()) << "no value, no group";
    // Grouping leaves nothing selected.
    EXPECT_EQ(model.SelectedNodeCount(), 0);
}

} // namespace

TEST_F(LookMappingTest, TimeSinceContactColoursGreenToRedGreyForNeverAndTheLegendSaysSo)
{
    const QDate today(2027, 6, 30);
    // Relative to the fixed day: one day before, some months before, years before, an unreadable
    // word, and the missing value.
    const QStringList lasts{"2027-06-29", "2027-02-01", "2020-01-01", "soon", "na"};
    for (int i = 0; i < 5; ++i)
        Person(i)->Attributes.AddAttribute(PersonKeys::LastContact, lasts[i]);
    // A group node, which must get neither a colour nor a derived step.
    TOrganizedNode* group = model.NewNode({10, 10}, "Group");
    group->IsGroup = true;
    model.NormalizeNodeAttrs();

    const TLookMapping mapping = TLookMapping::TimeSinceContact(model, today);
    QStringList values;
    for (const TLookEntry& entry : mapping.Entries())
        values << entry.Value;
    // Entries follow time order, not the alphabet, with "never" last. Only steps that some person
    // falls in are listed.
    EXPECT_EQ(values, QStringList({"within 2 weeks", "within 6 months", "over a year", "never"}));
    EXPECT_EQ(mapping.Apply(model, settings), 5);
    // The three readable dates fall in steps 0, 3 and 5, each with its own colour.
    EXPECT_EQ(Person(0)->Color, SinceContactColour(0));
    EXPECT_EQ(Person(1)->Color, SinceContactColour(3));
    EXPECT_EQ(Person(2)->Color, SinceContactColour(5));
    for (int i : {3, 4})
        EXPECT_EQ(Person(i)->Color, kMissingColour) << "no date that can be read";
    QString written;
    // The step is also stored on the person as its TimeSinceContact attribute.
    ASSERT_TRUE(Person(1)->Attributes.GetValue(PersonKeys::TimeSinceContact, written));
    EXPECT_EQ(written, "within 6 months");
    // After normalizing, the group may hold the attribute only as "na".
    EXPECT_FALSE(group->Attributes.GetValue(PersonKeys::TimeSinceContact, written) && written != "na")
        << "a group is no person";
    EXPECT_EQ(TLookMapping::TimeSinceContact(model, today).Apply(model, settings), 0) << "nothing new";
    // An empty network yields this problem text instead of entries.
    EXPECT_EQ(TLookMapping::TimeSinceContact(TEgoNetModel(), today).Problem(), "The network has no persons to colour.");

    // The legend lists the steps by time, not alphabetically.
    const QList<TLegendSection> legend = DeriveLegend(model);
    const auto colours = std::find_if(legend.cbegin(), legend.cend(), [](const TLegendSection& section) {
        return section.Title == "Color: Time since contact";
    });
    ASSERT_NE(colours, legend.cend());
    QStringList listed;
    for (const TLegendItem& item : colours->Items)
        listed << item.Text;
    // The legend lists the items in the mapping's entry order, colours included.
    EXPECT_EQ(listed, values);
    EXPECT_EQ(colours->Items[0].Colour, SinceContactColour(0));
}
