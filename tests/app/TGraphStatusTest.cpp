/*
 * Checks the status label's counts of shown against all persons and links. Bob inside a collapsed
 * group is not shown, while disabled Ann still is, since disabled nodes are drawn.
 */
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
    host.Graph().SetShowEdges(true);
    host.Graph().SetShowDisabledNodes(true);
    TEgoNetModel& model = host.Graph().Model();
    TOrganizedNode* ann = model.NewNode({50, 50}, "Ann");
    TOrganizedNode* bob = model.NewNode({150, 50}, "Bob");
    model.NewLink(ann, bob, "friend", "");
    model.NewLink(bob, model.NewNode({250, 50}, "Cid"), "friend", "");
    // Bob goes into a collapsed group, with twins of his links; Ann is disabled, drawn grey.
    bob->SetSelected(true);
    model.GroupSelected("G", host.Graph().Settings());
    ann->Enabled = false;
    status.Update();
    // The three persons are counted without the group. The four links include the two twins made
    // for Bob's group.
    EXPECT_EQ(bar.findChild<QLabel*>("lbCounts")->text(), "Persons: 2 of 3 shown   Links: 2 of 4 shown");
}
