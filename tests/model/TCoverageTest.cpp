#include "model/TCoverage.h"

#include <gtest/gtest.h>

namespace {

// Rectangles across word boundaries of the rows, at the area's edges and beyond them.
TEST(CoverageTest, CoversWhatWasAddedWholeAndNothingMore)
{
    TCoverage coverage(TRect{10, 20, 210, 120});
    EXPECT_FALSE(coverage.Covers(TRect{60, 30, 61, 31}));
    coverage.Add(TRect{60, 30, 140, 40});
    EXPECT_TRUE(coverage.Covers(TRect{60, 30, 140, 40}));
    EXPECT_TRUE(coverage.Covers(TRect{73, 31, 139, 39}));
    EXPECT_FALSE(coverage.Covers(TRect{59, 30, 140, 40})) << "one column left of it";
    EXPECT_FALSE(coverage.Covers(TRect{60, 30, 141, 40})) << "one column right of it";
    EXPECT_FALSE(coverage.Covers(TRect{60, 29, 140, 40})) << "one row above it";
    EXPECT_FALSE(coverage.Covers(TRect{60, 30, 140, 41})) << "one row below it";

    // Two halves make a whole.
    coverage.Add(TRect{140, 30, 200, 35});
    coverage.Add(TRect{140, 35, 200, 40});
    EXPECT_TRUE(coverage.Covers(TRect{60, 30, 200, 40}));

    // Only the part inside the area counts.
    coverage.Add(TRect{0, 100, 50, 200});
    EXPECT_TRUE(coverage.Covers(TRect{-30, 110, 50, 300}));
    EXPECT_FALSE(coverage.Covers(TRect{-30, 90, 50, 300}));
    EXPECT_TRUE(coverage.Covers(TRect{300, 0, 400, 10})) << "wholly outside";
}

} // namespace
