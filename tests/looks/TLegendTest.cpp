/*
 * Tests how DeriveLegend turns a network's current looks into legend sections, and how TLegend
 * keeps, places and paints them. A fixture builds six persons along the top with kind, age and
 * code attributes, and five links from the first person. Each test applies look mappings through
 * TLookMapping, then looks sections up by title and compares their kind, item texts, colours,
 * shapes and sizes. Later tests add persons, paint into an image, write and reread the model, and
 * check when the legend derives its sections again.
 */
#include "foundation/Colors.h"
#include "looks/Palette.h"
#include "looks/TLegend.h"
#include "looks/TLookMapping.h"
#include "model/TEgoNetModel.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using enum TLegendSection::TKind;

// gtest builds a fresh fixture for each test, so every test starts from the same six persons and
// five links, with default display settings.
class LegendTest : public ::testing::Test
{
protected:
    // Six persons in a row at the top, with a kind, an age and a code; two types of link.
    LegendTest()
    {
        const QStringList kinds{"work", "family", "work", "friend", "na", "family"};
        for (int i = 0; i < 6; ++i) {
            // x runs 40, 90, ..., 290 at y 40, so every person stands in the top strip of the 600
            // by 400 canvas. The painting test relies on this to find the bottom-left corner free.
            TOrganizedNode* person = model.NewNode({40 + 50 * i, 40}, QStringLiteral("P%1").arg(i));
            person->Attributes.AddAttribute("kind", kinds[i]);
            // Ages 20 to 70 in steps of 10, and codes 100 to 105, give two numeric attributes with
            // six distinct values each.
            person->Attributes.AddAttribute("age", QString::number(20 + 10 * i));
            person->Attributes.AddAttribute("code", QString::number(100 + i));
        }
        for (int i = 1; i < 6; ++i) {
            // Odd i (persons 1, 3, 5) gives "knows", colour 0x000000FF and pen 0. Even i (persons
            // 2, 4) gives "works with", 0x00FF0000 and pen 1. Width and strength both equal i, so
            // strength explains the widths and the type does not.
            TEgoNetEdge* link = model.NewLink(model.GetNode(0), model.GetNode(i), i % 2 ? "knows" : "works with", "");
            link->Color = i % 2 ? 0x000000FF : 0x00FF0000;
            link->PenStyle = i % 2 ? 0 : 1;
            link->Width = i;
            link->Attributes.AddAttribute("strength", QString::number(i));
        }
    }
    void Apply(TLookKind kind, const QString& attribute)
    {
        // Builds the mapping from the model as it is now and applies it at once. The looks it
        // changes are what DeriveLegend later reads back.
        TLookMapping(model, kind, attribute).Apply(model, settings);
    }
    // Returns a pointer into the caller's list, so that list must outlive the pointer. Tests that
    // dereference the result therefore keep DeriveLegend's list in a variable first.
    const TLegendSection* Section(const QList<TLegendSection>& sections, const QString& title)
    {
        for (const TLegendSection& section : sections)
            if (section.Title == title)
                return &section;
        return nullptr;
    }
    static QStringList Texts(const TLegendSection& section)
    {
        QStringList texts;
        for (const TLegendItem& item : section.Items)
            texts << item.Text;
        return texts;
    }

    TEgoNetModel model;
    TDisplayDefaults settings;
};

TEST_F(LegendTest, LinkTypesWithTheirColourAndLineAndLooksTheNetworkExplains)
{
    // Default looks everywhere but the links' types: only those, and the widths that follow strength.
    QList<TLegendSection> sections = DeriveLegend(model);
    ASSERT_FALSE(sections.isEmpty());
    // The link-type section comes first, its types in the order "knows", "works with".
    EXPECT_EQ(sections[0].Kind, LinkTypes);
    EXPECT_EQ(Texts(sections[0]), (QStringList{"knows", "works with"}));
    EXPECT_EQ(sections[0].Items[0].Colour, 0x000000FFu);
    // Item 1 ("works with") takes pen 1, and size 2, the width of its link with i = 2.
    EXPECT_EQ(sections[0].Items[1].PenStyle, 1);
    EXPECT_EQ(sections[0].Items[1].Size, 2) << "the widths follow strength, not the type";
    ASSERT_NE(Section(sections, "Link width: Strength"), nullptr);
    // Five distinct strengths, 1 to 5, give five width samples.
    EXPECT_EQ(Section(sections, "Link width: Strength")->Items.size(), 5);
    // Only link types and link widths: the persons' default looks explain nothing.
    EXPECT_EQ(sections.size(), 2) << "persons all look alike: nothing about them";

    Apply(TLookKind::Colour, "kind");
    Apply(TLookKind::Shape, "kind");
    sections = DeriveLegend(model);
    const TLegendSection* colours = Section(sections, "Color: kind");
    ASSERT_NE(colours, nullptr);
    // The words come sorted (family, friend, work), with the missing "na" last. It takes
    // kMissingColour instead of a palette colour.
    EXPECT_EQ(Texts(*colours), (QStringList{"family", "friend", "work", "na"}));
    EXPECT_EQ(colours->Items[0].Colour, QualitativeColour(0));
    EXPECT_EQ(colours->Items[3].Colour, kMissingColour);
    const TLegendSection* shapes = Section(sections, "Shape: kind");
    ASSERT_NE(shapes, nullptr);
    // A missing value keeps the person's own shape, so the shape section lists three values.
    // "work", the third, takes ShapeOrder()[2].
    EXPECT_EQ(Texts(*shapes), (QStringList{"family", "friend", "work"})) << "the missing value keeps its own shape";
    EXPECT_EQ(shapes->Items[2].Shape, TLookMapping::ShapeOrder()[2]);

    // Colours that no attribute explains: one of two at work is coloured apart.
    model.GetNode(2)->Color = 0x00123456;
    // Person 2 and person 0 share kind work but now differ in colour, so kind no longer maps
    // one-to-one onto colours and its section disappears.
    EXPECT_EQ(Section(DeriveLegend(model), "Color: kind"), nullptr);
    // Age, whose six values each belong to one person, must not be offered as the explanation
    // instead.
    EXPECT_EQ(Section(DeriveLegend(model), "Color: age"), nullptr) << "ages with one colour lie apart";
}

TEST_F(LegendTest, NumbersBecomeAGradientOrSizeSamplesAndWordsMustMapOneToOne)
{
    // Six more persons at x 40 down the left, aged 80 to 130, so age now spans 20 to 130 over
    // twelve values. Code still has six.
    for (int i = 6; i < 12; ++i)
        model.NewNode({40, 40 + 50 * i}, "P")->Attributes.AddAttribute("age", QString::number(20 + 10 * i));
    // Run after adding persons and before any mapping reads their attributes.
    model.NormalizeNodeAttrs();
    Apply(TLookKind::Colour, "age");
    Apply(TLookKind::Size, "age");
    QList<TLegendSection> sections = DeriveLegend(model);
    const TLegendSection* colours = Section(sections, "Color: age");
    ASSERT_NE(colours, nullptr);
    // A numeric colour mapping gives a gradient section. Its end items carry the lowest and
    // highest age, the highest at SequentialColour(1).
    EXPECT_EQ(colours->Kind, Gradient);
    EXPECT_EQ(colours->Items.first().Text, "20");
    EXPECT_EQ(colours->Items.last().Text, "130");
    EXPECT_EQ(colours->Items.last().Colour, SequentialColour(1));
    const TLegendSection* sizes = Section(sections, "Size: age");
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(Texts(*sizes), (QStringList{"20", "130"}));
    // Size samples are only the two ends: 10 for the lowest age and 40 for the highest.
    EXPECT_EQ(sizes->Items[0].Size, 10);
    EXPECT_EQ(sizes->Items[1].Size, 40);
    EXPECT_EQ(Section(sections, "Color: code"), nullptr) << "code explains colours too, with more values than age";

    // The youngest in the colour of the oldest: no gradient explains that.
    model.GetNode(0)->Color = model.GetNode(11)->Color;
    // Person 0's colour now matches the oldest person's, so colour no longer rises with age and no
    // gradient section is derived.
    EXPECT_EQ(Section(DeriveLegend(model), "Color: age"), nullptr);
}

TEST_F(LegendTest, LinkColoursByAttributeAndLabelsByAttribute)
{
    // Link colours by strength overwrite the colours set per type in the fixture.
    TLookMapping(model, TLookKind::LinkColour, "strength").Apply(model, settings);
    Apply(TLookKind::Label, "kind");
    const QList<TLegendSection> sections = DeriveLegend(model);
    // The type section remains, but its first item no longer carries the fixture's colour for
    // "knows".
    EXPECT_NE(sections[0].Items[0].Colour, 0x000000FFu) << "types no longer tell the colour";
    ASSERT_NE(Section(sections, "Link color: Strength"), nullptr) << "by the attribute's caption";
    EXPECT_NE(Section(sections, "Label: kind"), nullptr) << "an attribute of the user's by its name";
    // ShowNames brings name captions back, after which no label section is derived.
    ShowNames(model);
    EXPECT_EQ(Section(DeriveLegend(model), "Label: kind"), nullptr);
}

TEST_F(LegendTest, LongListsEndWithACount)
{
    for (int i = 0; i < 20; ++i)
        model.NewNode({400, 40}, "Q")->Attributes.AddAttribute("kind", QStringLiteral("k%1").arg(i, 2, 10, QChar('0')));
    Apply(TLookKind::Colour, "kind");
    // The sections live as long as the legend they are in.
    const QList<TLegendSection> legend = DeriveLegend(model);
    const TLegendSection* colours = Section(legend, "Color: kind");
    ASSERT_NE(colours, nullptr);
    // 24 values in all. With "and 12 more" as the closing text-only item, kMaxLegendItems items
    // are shown and the rest are counted.
    ASSERT_EQ(colours->Items.size(), kMaxLegendItems + 1);
    EXPECT_TRUE(colours->Items.last().TextOnly);
    EXPECT_EQ(colours->Items.last().Text, "and 12 more");
}

TEST_F(LegendTest, NumberedCirclesInDistinctColoursStayAList)
{
    for (int i = 0; i < 8; ++i) {
        // The circle values 1 to 8 are numbers, but each person has its own qualitative colour.
        // The legend must list them as discrete colours, not as a gradient.
        TOrganizedNode* person = model.NewNode({400, 40}, QStringLiteral("C%1").arg(i));
        person->Attributes.AddAttribute("circle", QString::number(i + 1));
        person->Color = QualitativeColour(i);
    }
    // The sections live as long as the legend they are in.
    const QList<TLegendSection> legend = DeriveLegend(model);
    const TLegendSection* colours = Section(legend, "Color: circle");
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->Kind, Colours);
    EXPECT_EQ(colours->Items.size(), 8);
}

TEST_F(LegendTest, PaintedInTheEmptiestCornerWithItsSamples)
{
    Apply(TLookKind::Colour, "kind");
    TLegend legend;
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    // While Shown is false, Paint draws nothing and returns an empty rectangle.
    EXPECT_TRUE(legend.Paint(canvas, model).isEmpty()) << "not shown";
    legend.Shown = true;
    const QRect box = legend.Paint(canvas, model);
    canvas.end();
    ASSERT_FALSE(box.isEmpty());
    // Bottom 391 on a 400-high image leaves 8 rows below (399 - 391), matching the 8-pixel margin
    // at the left.
    EXPECT_EQ(box.bottomLeft(), QPoint(8, 391)) << "the persons stand at the top: bottom left is free";
    // Four pixels below the top-left corner lies the left edge of the frame.
    EXPECT_EQ(image.pixel(box.topLeft() + QPoint(0, 4)), QColor(0x99, 0x99, 0x99).rgb()) << "the frame";
    // Each colour of the legend shows as a swatch inside the box.
    for (const uint32_t colour : {QualitativeColour(0), QualitativeColour(1), QualitativeColour(2), kMissingColour}) {
        // Counts pixels of exactly the swatch colour inside the box. At least 100 means a filled
        // swatch.
        int found = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                found += image.pixel(x, y) == ToQColor(colour).rgb();
        EXPECT_GE(found, 100) << std::hex << colour;
    }

    // Persons moved into the bottom left push the legend to the bottom right.
    for (int i = 0; i < 3; ++i)
        model.GetNode(i)->Position = box.center() + QPoint(10 * i, 0);
    // Place is static and takes only a size, an area and the model, so placement can be checked
    // without painting. 591 mirrors the 8-pixel margin on the right of a 600-wide image.
    EXPECT_EQ(TLegend::Place(box.size(), image.rect(), model).bottomRight(), QPoint(591, 391));

    // Within a part of the canvas (the page of a view grown for persons beyond it), in its corner.
    QPainter again(&image);
    // Given a 500 by 300 area, the box keeps the same 8-pixel margin inside that area: (491, 291).
    EXPECT_EQ(legend.Paint(again, model, QRect(0, 0, 500, 300)).bottomRight(), QPoint(491, 291));
}

TEST_F(LegendTest, ANetworkReadBackShowsTheSameLegend)
{
    Apply(TLookKind::Colour, "kind");
    Apply(TLookKind::Size, "age");
    QBuffer file;
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    model.WriteModel(file);
    // Rewinds so that ReadModel reads from the start of what was just written.
    file.seek(0);
    TEgoNetModel reopened;
    reopened.ReadModel(file, false);
    const auto titles = [](const QList<TLegendSection>& sections) {
        QStringList texts;
        for (const TLegendSection& section : sections)
            texts << section.Title + ": " + Texts(section).join(", ");
        return texts;
    };
    // Comparing titles together with their item texts requires the look values and their order to
    // survive the round trip.
    EXPECT_EQ(titles(DeriveLegend(reopened)), titles(DeriveLegend(model)));
    // Link types, link widths, colour by kind and size by age.
    EXPECT_EQ(DeriveLegend(reopened).size(), 4);
}

TEST_F(LegendTest, KeepsWhatItDerivedUntilToldOrTheNetworkGrows)
{
    TLegend legend;
    // The first call derives and keeps the sections. Here the last one comes from the default
    // looks.
    const QString first = legend.Sections(model).last().Title;
    Apply(TLookKind::Colour, "kind");
    EXPECT_EQ(legend.Sections(model).last().Title, first) << "kept between paints";
    // Forget drops the kept sections, so the next call derives again.
    legend.Forget();
    EXPECT_EQ(legend.Sections(model).last().Title, "Color: kind");
    // Adding a person makes the legend derive again. The new person is of kind work, so kind still
    // has four values.
    model.NewNode({1, 1}, "new")->Attributes.AddAttribute("kind", "work");
    Apply(TLookKind::Colour, "kind");
    EXPECT_EQ(legend.Sections(model).last().Title, "Color: kind");
    EXPECT_EQ(legend.Sections(model).last().Items.size(), 4);
}

} // namespace
