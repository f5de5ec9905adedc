#include "app/mainwindow/TGraphStatus.h"

#include "view/TEgoNetGraphEx.h"

#include <QLabel>
#include <QStatusBar>
#include <gtest/gtest.h>

TEST(GraphStatusTest, CountsThePersonsAndLinksOnTheScreen)
{
    TEgoNetGraphEx host;
    QStatusBar bar;
    TGraphStatus status(bar, host);
    TEgoNetGraphDisplay& view = host.Graph();
    view.SetShowEdges(true);
    view.SetShowDisabledNodes(true);
    TEgoNetModel& model = view.Model();
    TOrganizedNode* ann = model.NewNode({50, 50}, "Ann");
    TOrganizedNode* bob = model.NewNode({150, 50}, "Bob");
    TOrganizedNode* cid = model.NewNode({250, 50}, "Cid");
    TOrganizedNode* dan = model.NewNode({50, 150}, "Dan");
    TOrganizedNode* eve = model.NewNode({150, 150}, "Eve");
    model.NewLink(ann, bob, "friend", "");
    model.NewLink(bob, cid, "friend", "");
    model.NewLink(dan, eve, "friend", "");
    // Dan and Eve go into a collapsed group, with its twin links; Cid is disabled, drawn grey.
    model.SelectAll(false);
    dan->SetSelected(true);
    eve->SetSelected(true);
    TOrganizedNode* group = model.GroupSelected("G", view.Settings());
    cid->Enabled = false;
    const auto counts = [&] {
        status.Update();
        return bar.findChild<QLabel*>("lbCounts")->text();
    };
    EXPECT_EQ(counts(), "Persons: 3 of 5 shown   Links: 2 of 3 shown");

    // The filter hides Bob, and his links with him; the group's members stay inside it.
    ann->Attributes.AddAttribute("city", "Oslo");
    bob->Attributes.AddAttribute("city", "Bergen");
    dan->Attributes.AddAttribute("city", "Oslo");
    model.PersonFilter.Choose("city", {"Oslo"});
    model.PersonFilter.Apply(model);
    EXPECT_EQ(counts(), "Persons: 2 of 5 shown   Links: 0 of 3 shown");

    // Expanded, the group shows Dan and Eve; a member disabled inside it is not drawn at all.
    model.Expand(group);
    EXPECT_EQ(counts(), "Persons: 4 of 5 shown   Links: 1 of 3 shown");
    eve->Enabled = false;
    EXPECT_EQ(counts(), "Persons: 3 of 5 shown   Links: 1 of 3 shown");
}
