#pragma once

#include "foundation/Geometry.h"

#include <cstdint>
#include <vector>

// Which pixels of an area opaque rectangles painted so far cover, one bit each. Painting in
// reverse order through it tells which rectangles later ones hide whole.
class TCoverage
{
public:
    explicit TCoverage(const TRect& area);

    // Whether every pixel of r inside the area is covered; a rectangle wholly outside is.
    bool Covers(const TRect& r) const;
    void Add(const TRect& r);

private:
    // r's part inside the area, relative to the area's corner; empty when none.
    TRect Inside(const TRect& r) const;

    TRect FArea;
    size_t FWordsPerRow = 0;
    std::vector<uint64_t> FBits;
};
