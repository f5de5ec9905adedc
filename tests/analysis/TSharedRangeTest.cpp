#include "analysis/TForkedWork.h"
#include "analysis/TSharedRange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

// A parent and its child take the items from both ends at once, each slowly enough that the
// other takes some meanwhile: every item is taken once, the parent's lie before Front() and the
// child's from there on.
TEST(TSharedRange, ParentAndChildTakeEveryItemOnceFromBothEnds)
{
    constexpr std::int64_t kCount = 400;
    TSharedRange range(kCount);
    ASSERT_TRUE(range.Shared());
    const auto takeAll = [&range](bool front) {
        std::vector<double> items;
        std::int64_t item = 0;
        while (front ? range.TakeFront(item) : range.TakeBack(item)) {
            items.push_back(double(item));
            volatile double busy = 0;
            for (int i = 0; i < 20000; ++i)
                busy = busy + i;
        }
        return items;
    };
    TForkedWork child([&](bool inChild) { return inChild ? takeAll(false) : std::vector<double>{}; }, true);
    ASSERT_TRUE(child.InChild());
    const std::vector<double> parents = takeAll(true);
    const std::vector<double> childs = child.Result();

    EXPECT_FALSE(parents.empty());
    EXPECT_FALSE(childs.empty());
    const std::int64_t front = range.Front();
    EXPECT_EQ(std::int64_t(parents.size()), front);
    EXPECT_EQ(range.Ends(), std::pair(front, front));
    std::vector<double> all = parents;
    all.insert(all.end(), childs.rbegin(), childs.rend());
    std::vector<double> expected(kCount);
    std::iota(expected.begin(), expected.end(), 0.0);
    EXPECT_EQ(all, expected);

    std::int64_t item = 0;
    EXPECT_FALSE(range.TakeFront(item));
    EXPECT_FALSE(range.TakeBack(item));
    TSharedRange empty(0);
    EXPECT_FALSE(empty.TakeBack(item));
    EXPECT_EQ(empty.Front(), 0);
}

} // namespace
