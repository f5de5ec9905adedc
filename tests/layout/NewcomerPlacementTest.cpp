#include "LayoutTestSupport.h"

#include "layout/NewcomerPlacement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Three couples imported into an empty network: each couple starts apart from the others,
// not all of them in the middle on top of each other.
TEST(NewcomerPlacement, GroupsOfAnEmptyNetworkStartApart)
{
    TFakeLayoutView view;
    QSet<QString> newcomers;
    QList<TOrganizedNode*> persons;
    for (int i = 0; i < 6; ++i) {
        persons << view.Add(0, 0);
        newcomers.insert(persons.last()->ID);
        if (i % 2 == 1)
            view.Link(persons[i - 1], persons[i]);
    }
    constexpr int linkLength = 40;
    PlaceNewcomers(view.Model, newcomers, linkLength, QSize(800, 600));
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b) {
            const QPoint gap = persons[a]->Position - persons[b]->Position;
            EXPECT_GE(std::hypot(gap.x(), gap.y()), linkLength - 1) << a << " and " << b;
        }
}

} // namespace
