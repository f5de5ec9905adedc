/*
 * Colours are packed as 0x00BBGGRR, red in the lowest byte. FromRgb turns the usual 0xRRGGBB
 * notation into that order so the tables can be written the familiar way. QualitativeColour takes
 * from a fixed table, then generates hues. SequentialColour mixes, through MixColours, between the
 * two ramp stops around its point. SinceContactColour looks up a six-step table and gives grey for
 * anything else.
 */
#include "looks/Palette.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr uint32_t FromRgb(uint32_t rgb)
{
    // The red and blue bytes are swapped and green stays: 0x112233 becomes 0x332211.
    return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

constexpr std::array<uint32_t, 16> kQualitative{// Okabe and Ito, without their black, which labels and outlines need.
                                                FromRgb(0xE69F00), FromRgb(0x56B4E9), FromRgb(0x009E73),
                                                FromRgb(0xF0E442), FromRgb(0x0072B2), FromRgb(0xD55E00),
                                                FromRgb(0xCC79A7),
                                                // Tol's muted scheme.
                                                FromRgb(0xCC6677), FromRgb(0x332288), FromRgb(0xDDCC77),
                                                FromRgb(0x117733), FromRgb(0x88CCEE), FromRgb(0x882255),
                                                FromRgb(0x44AA99), FromRgb(0x999933), FromRgb(0xAA4499)};
// Viridis at 0, 1/4, 1/2, 3/4 and 1; straight mixing between these stays within a few steps of
// the whole ramp.
constexpr std::array<uint32_t, 5> kViridis{FromRgb(0x440154), FromRgb(0x3B528B), FromRgb(0x21918C),
                                           FromRgb(0x5EC962), FromRgb(0xFDE725)};
// Hues this far apart never repeat and stay apart however many follow.
constexpr double kGoldenAngle = 137.50776;

} // namespace

uint32_t QualitativeColour(int index)
{
    const int count = int(kQualitative.size());
    if (index < count)
        return kQualitative[size_t(std::max(index, 0))];
    // Generated hues start one golden angle past zero: index 16 gives 137.5°, index 17 gives
    // 275.0°, and index 18 gives 412.5 mod 360 = 52.5°.
    const double hue = std::fmod((index + 1 - count) * kGoldenAngle, 360.0) / 360.0;
    const QColor colour = QColor::fromHsvF(float(hue), 0.55f, 0.85f);
    // QColor holds the channels as RGB, so they are packed back with red lowest and a zero top
    // byte.
    return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}

double Luminance(uint32_t colour)
{
    // The weights add to 1, so white gives 255 and black gives 0.
    return 0.2126 * double(colour & 0xFF) + 0.7152 * double((colour >> 8) & 0xFF)
           + 0.0722 * double((colour >> 16) & 0xFF);
}

uint32_t MixColours(uint32_t a, uint32_t b, double at)
{
    uint32_t mixed = 0;
    for (const int shift : {0, 8, 16}) {
        const double from = double((a >> shift) & 0xFF);
        const double to = double((b >> shift) & 0xFF);
        // Each channel is rounded to the nearest step: halfway from 0 to 255 gives 127.5, which
        // rounds to 128.
        mixed |= uint32_t(std::lround(from + (to - from) * at)) << shift;
    }
    return mixed;
}

uint32_t SequentialColour(double at)
{
    // NaN is taken as the lowest value. With at = 0.6, x = 2.4, so the colour is mixed 0.4 of the
    // way from stop 2 to stop 3.
    const double x = std::isnan(at) ? 0 : std::clamp(at, 0.0, 1.0) * double(kViridis.size() - 1);
    // At 1, x is 4; capping stop at 3 mixes stops 3 and 4 fully toward 4, so the index never runs
    // past the table.
    const size_t stop = std::min(size_t(x), kViridis.size() - 2);
    return MixColours(kViridis[stop], kViridis[stop + 1], x - double(stop));
}

uint32_t SinceContactColour(int step)
{
    // ColorBrewer's red-yellow-green, green first.
    static constexpr std::array<uint32_t, 6> steps{FromRgb(0x1A9850), FromRgb(0x91CF60), FromRgb(0xFEE08B),
                                                   FromRgb(0xFC8D59), FromRgb(0xD73027), FromRgb(0xA50026)};
    // Steps outside 0..5, such as 6 or the -1 of a text not found, get the missing colour.
    return step >= 0 && step < int(steps.size()) ? steps[size_t(step)] : kMissingColour;
}
