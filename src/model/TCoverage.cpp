/*
 * Keeps one bit per pixel of the area, each row in whole 64-bit words, all in a single vector.
 * Inside clips a rectangle to the area and shifts it to the area's corner. EachWord splits a row
 * span into word indexes and masks, which Covers tests and Add sets.
 */
#include "model/TCoverage.h"

#include <algorithm>

namespace {

// The bits from..to-1 of a word, 0 <= from < to <= 64.
uint64_t Bits(int32_t from, int32_t to)
{
    // A shift by 64 is undefined, so a range ending at 64 takes all ones. Example: from 3 to 8
    // gives 0xF8, bits 3 to 7.
    const uint64_t upper = to == 64 ? ~uint64_t(0) : (uint64_t(1) << to) - 1;
    return upper & ~((uint64_t(1) << from) - 1);
}

// Calls visit(word, mask) for the words of a row that hold the columns left..right-1.
template <typename Visit>
bool EachWord(int32_t left, int32_t right, Visit visit)
{
    // Example: columns 60..70 touch word 0 with bits 60..63 and word 1 with bits 0..5.
    for (int32_t word = left / 64; word * 64 < right; ++word) {
        const int32_t from = std::max(left - word * 64, 0);
        const int32_t to = std::min(right - word * 64, 64);
        if (!visit(size_t(word), Bits(from, to)))
            return false;
    }
    return true;
}

} // namespace

TCoverage::TCoverage(const TRect& area)
    : FArea(area)
{
    if (area.IsEmpty())
        return;
    // Rows are rounded up to whole words; an empty area allocates no bits.
    FWordsPerRow = size_t(area.Right - area.Left + 63) / 64;
    FBits.assign(FWordsPerRow * size_t(area.Bottom - area.Top), 0);
}

TRect TCoverage::Inside(const TRect& r) const
{
    const TRect inside{std::max(r.Left, FArea.Left) - FArea.Left, std::max(r.Top, FArea.Top) - FArea.Top,
                       std::min(r.Right, FArea.Right) - FArea.Left, std::min(r.Bottom, FArea.Bottom) - FArea.Top};
    return inside.IsEmpty() ? TRect() : inside;
}

bool TCoverage::Covers(const TRect& r) const
{
    const TRect inside = Inside(r);
    for (int32_t y = inside.Top; y < inside.Bottom; ++y) {
        const uint64_t* row = FBits.data() + size_t(y) * FWordsPerRow;
        // The first row with an uncovered bit ends the test.
        if (!EachWord(inside.Left, inside.Right, [row](size_t word, uint64_t mask) { return (row[word] & mask) == mask; }))
            return false;
    }
    return true;
}

void TCoverage::Add(const TRect& r)
{
    const TRect inside = Inside(r);
    for (int32_t y = inside.Top; y < inside.Bottom; ++y) {
        uint64_t* row = FBits.data() + size_t(y) * FWordsPerRow;
        EachWord(inside.Left, inside.Right, [row](size_t word, uint64_t mask) {
            row[word] |= mask;
            return true;
        });
    }
}
