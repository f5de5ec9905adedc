/*
 * Tests the view's focus, which shows only the persons within a number of link steps of one
 * person. The fixture builds six persons and five links. Held() refreshes the focus from the model
 * and lists the captions it holds. LinksHeld() counts the shown links the focus keeps, and
 * Render() paints the widget to an image. The tests widen and narrow the focus, restrict steps to
 * shown link types, end the focus by deleting its person, and check that painting, hit tests and
 * the rubber band ignore persons outside it.
 */
#include "view/ViewTestSupport.h"

namespace {

// A chain A - B - C - D along y = 100, with E linked to B by a "work" link, and F alone.
class FocusTest : public ViewTest
{
protected:
    FocusTest()
    {
        // persons.size() grows on each pass, so A lands at x = 40, B at 120, C at 200 and D at
        // 280. E sits below B.
        for (const char* name : {"A", "B", "C", "D"})
            persons << AddNode({40 + 80 * int(persons.size()), 100}, name);
        e = AddNode({120, 220}, "E");
        f = AddNode({360, 220}, "F");
        for (int i = 0; i + 1 < persons.size(); ++i)
            Connect(persons[i], persons[i + 1], "friend");
        Connect(persons[1], e, "work");
        model().SelectAll(false);
    }

    QStringList Held()
    {
        // Update runs before every Holds query, so a person deleted or a link type hidden since
        // the last Set is taken into account.
        view.Focus().Update(model());
        QStringList names;
        for (const TOrganizedNode* node : model().Nodes())
            if (view.Focus().Holds(node))
                names << node->Caption();
        return names;
    }
    int LinksHeld()
    {
        const QList<TEgoNetEdge*>& links = model().ShownLinks();
        // Links takes the shown links as a span and returns those whose ends the focus holds.
        return int(view.Focus().Links(std::span(links.data(), size_t(links.size()))).size());
    }
    QImage Render()
    {
        QImage image(view.size(), QImage::Format_RGB32);
        view.render(&image);
        return image;
    }

    QList<TOrganizedNode*> persons;
    TOrganizedNode* e;
    TOrganizedNode* f;
};

TEST_F(FocusTest, WidensStepByStepUpToWhoIsLinkedAndNarrowsBackToOneStep)
{
    EXPECT_EQ(Held().size(), 6) << "without a focus everybody is shown";
    view.Focus().Set(persons[0], 1, model());
    // One step from A reaches only B, over the single link A–B.
    EXPECT_EQ(Held(), QStringList({"A", "B"}));
    EXPECT_EQ(LinksHeld(), 1);
    EXPECT_TRUE(view.Focus().Widen(model()));
    // Two steps add B's neighbours C and E, so the links A–B, B–C and B–E make 3.
    EXPECT_EQ(Held(), QStringList({"A", "B", "C", "E"}));
    EXPECT_EQ(LinksHeld(), 3);
    EXPECT_TRUE(view.Focus().Widen(model()));
    // Three steps reach D. F has no link, so a further widening finds nobody new.
    EXPECT_EQ(Held(), QStringList({"A", "B", "C", "D", "E"}));
    EXPECT_FALSE(view.Focus().Widen(model())) << "F is linked to no one: the focus is as wide as it gets";
    EXPECT_EQ(view.Focus().Steps(), 3);

    EXPECT_TRUE(view.Focus().Narrow(model()));
    EXPECT_TRUE(view.Focus().Narrow(model()));
    // From three steps, two narrowings reach one step; a third is refused.
    EXPECT_FALSE(view.Focus().Narrow(model())) << "never narrower than one step";
    EXPECT_EQ(Held(), QStringList({"A", "B"}));
    view.Focus().Clear();
    EXPECT_EQ(Held().size(), 6);
    EXPECT_FALSE(view.Focus().Widen(model())) << "no focus, nothing to widen";
}

TEST_F(FocusTest, StepsFollowTheShownLinksAndAPersonDeletedEndsTheFocus)
{
    model().SetShownLinkTypes({"friend"});
    view.Focus().Set(persons[1], 1, model());
    EXPECT_EQ(Held(), QStringList({"A", "B", "C"})) << "the hidden work link is no step";

    view.Focus().Set(persons[2], 1, model());
    model().DeleteNode(persons[2]);
    // Six persons less the deleted C, all shown again because the focus on C has ended.
    EXPECT_EQ(Held().size(), 5);
    EXPECT_FALSE(view.Focus().Active());
}

TEST_F(FocusTest, OnlyThePersonsInFocusArePaintedAndCanBeClickedOrTakenByTheBand)
{
    const QImage everyone = Render();
    view.Focus().Set(persons[0], 1, model());
    const QImage focused = Render();
    // The corner pixel at (5, 5) lies on no person or link, so it gives the background colour.
    const QColor paper = focused.pixelColor(5, 5);
    EXPECT_EQ(focused.pixelColor(persons[0]->Position), everyone.pixelColor(persons[0]->Position));
    EXPECT_NE(everyone.pixelColor(persons[3]->Position), paper);
    EXPECT_EQ(focused.pixelColor(persons[3]->Position), paper) << "D is out of focus";
    // (240, 100) is midway between C at x = 200 and D at x = 280.
    EXPECT_EQ(focused.pixelColor(QPoint(240, 100)), paper) << "so is the link from C to D";

    EXPECT_EQ(view.Interaction().NodeAt(persons[3]->Position), -1);
    // NodeAt returns the model index, and B is index 1.
    EXPECT_EQ(view.Interaction().NodeAt(persons[1]->Position), 1);
    // A band around everyone takes only A and B, with their one link.
    Press({10, 60});
    Drag({200, 150});
    Drag({400, 260});
    Release({400, 260});
    QStringList selected;
    for (const TOrganizedNode* node : model().Nodes())
        if (node->Selected())
            selected << node->Caption();
    EXPECT_EQ(selected, QStringList({"A", "B"}));
    int links = 0;
    for (const TEgoNetEdge* link : model().Links())
        links += link->Selected();
    EXPECT_EQ(links, 1);
}

} // namespace
