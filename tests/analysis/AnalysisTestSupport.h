#pragma once

#include "model/TEgoNetModel.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

// Persons "P0", "P1", ... and a "friend" link of strength 1 (as the Connections page writes it)
// for each pair of indexes.
inline std::unique_ptr<TEgoNetModel> Network(int persons, const std::vector<std::pair<int, int>>& links)
{
    auto model = std::make_unique<TEgoNetModel>();
    for (int i = 0; i < persons; ++i)
        model->NewNode(QPoint(10 * i, 10), QStringLiteral("P%1").arg(i));
    for (const auto& [a, b] : links) {
        TEgoNetEdge* link = model->NewLink(model->GetNode(a), model->GetNode(b), QStringLiteral("friend"), QString());
        link->Attributes.AddAttribute(TEgoNetEdge::StrengthAttribute, QStringLiteral("1"));
    }
    return model;
}

// Every pair of the persons from `from` to `to` - 1 linked.
inline void AddClique(std::vector<std::pair<int, int>>& links, int from, int to)
{
    for (int a = from; a < to; ++a) {
        for (int b = a + 1; b < to; ++b)
            links.emplace_back(a, b);
    }
}

inline QString Value(const TEgoNetNode* node, const QString& name)
{
    QString value;
    node->Attributes.GetValue(name, value);
    return value;
}
