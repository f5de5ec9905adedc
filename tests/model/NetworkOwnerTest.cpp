// The owner of a network: one person at most, kept as a person attribute.
#include "model/NetworkOwner.h"

#include "model/TEgoNetModel.h"
#include "model/TEgoNetNode.h"

#include <gtest/gtest.h>

namespace {

QString Owner(const TEgoNetNode* node)
{
    QString value;
    node->Attributes.GetValue(kOwnerAttribute, value);
    return value;
}

TEST(NetworkOwner, OnePersonAtMostAndNeverAGroup)
{
    TEgoNetModel model;
    TOrganizedNode* group = model.NewNode(QPoint(), "Family");
    group->IsGroup = true;
    TOrganizedNode* ann = model.NewNode(QPoint(), "Ann");
    TOrganizedNode* bob = model.NewNode(QPoint(), "Bob");
    model.SetModified(false);
    EXPECT_EQ(OwnerOf(model), nullptr);
    EXPECT_FALSE(SetOwner(model, nullptr)) << "nobody was, nobody is";
    EXPECT_FALSE(model.Modified());

    EXPECT_TRUE(SetOwner(model, ann));
    EXPECT_EQ(OwnerOf(model), ann);
    EXPECT_TRUE(model.Modified());
    EXPECT_EQ(Owner(bob), "na") << "every person has the attribute";
    model.SetModified(false);
    EXPECT_FALSE(SetOwner(model, ann));
    EXPECT_FALSE(model.Modified());

    EXPECT_TRUE(SetOwner(model, bob));
    EXPECT_EQ(OwnerOf(model), bob);
    EXPECT_EQ(Owner(ann), "na");
    EXPECT_FALSE(SetOwner(model, group));
    EXPECT_EQ(OwnerOf(model), bob) << "a group is nobody's self";

    // Marked by hand on the Attributes page, in any case, the first marked counts.
    ann->Attributes.SetValue(kOwnerAttribute, " Yes ");
    EXPECT_EQ(OwnerOf(model), ann);
    EXPECT_TRUE(SetOwner(model, nullptr));
    EXPECT_EQ(OwnerOf(model), nullptr);
    EXPECT_FALSE(IsOwnerValue("no"));
}

} // namespace
