#pragma once

#include <QList>
#include <QString>

#include <cstdint>

class TEgoNetModel;

// One line of a legend: a sample of a look and the value it stands for.
struct TLegendItem
{
    QString Text;
    uint32_t Colour = 0;
    uint8_t Shape = 0;
    // A person's size, or a link's width.
    int Size = 0;
    uint8_t PenStyle = 0;
    // A line of text alone ("and 4 more").
    bool TextOnly = false;
};

// A block of a legend under its title.
struct TLegendSection
{
    enum class TKind { LinkTypes, Colours, Gradient, Shapes, Sizes, Widths, Label };
    TKind Kind = TKind::Colours;
    QString Title;
    // For a gradient, its stops from the lowest to the highest value.
    QList<TLegendItem> Items;
};

// What the legend of a network shows, read from the network alone, since its file keeps no
// mappings: the shown link types with the colour and line of their first link; and for each look
// of the persons (colour, shape, size, label) and of the links (colour, when the types do not
// explain it, and width) the attribute whose values that look follows one to one, with each value
// and its look. A look that is the same for everyone, or that no attribute explains, is left out.
// Where several attributes explain a look, the one that explains it for the most persons (or
// links) is shown, of those the one with the fewest values; texts must
// map one to one onto looks, numbers only one way, since a gradient may round two of them to one
// colour. Colours of more than kMaxSamples numbers that grow steadily lighter or darker become a
// gradient bar from the lowest to the highest, sizes and widths their smallest and largest sample.
QList<TLegendSection> DeriveLegend(const TEgoNetModel& model);

// Values listed in a legend block; the rest are counted in a last line.
constexpr int kMaxLegendItems = 12;
// Numbers up to this many are listed one by one.
constexpr int kMaxSamples = 6;
