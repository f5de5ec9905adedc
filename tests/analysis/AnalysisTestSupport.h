#pragma once

#include "model/NetworkOwner.h"
#include "model/TEgoNetModel.h"
#include "model/TEgoNetNode.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <tuple>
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

// Eva's network of 25: Eva (the owner), her family (her sister Sam works with Mia and Leo), her
// colleagues (Jonas climbs with Marte, Henrik and Siri), her friends from university, her
// climbing club, Petter (a friend tied to her alone, weakly), Bjørn (a neighbour tied to her
// alone), and Tom (Sam's husband, whom Eva does not know).
inline std::unique_ptr<TEgoNetModel> EvasNetwork()
{
    auto model = std::make_unique<TEgoNetModel>();
    QHash<QString, TOrganizedNode*> p;
    const auto person = [&](const char* name, std::initializer_list<std::pair<const char*, const char*>> values) {
        TOrganizedNode* node = model->NewNode(QPoint(40 + 60 * int(p.size() % 6), 40 + 60 * int(p.size() / 6)), name);
        for (const auto& [attribute, value] : values)
            node->Attributes.AddAttribute(attribute, value);
        p.insert(name, node);
    };
    const auto link = [&](const char* a, const char* b, const char* type, const char* strength) {
        model->NewLink(p[a], p[b], type, QString())->Attributes.AddAttribute(TEgoNetEdge::StrengthAttribute, strength);
    };
    const QStringList family{"Ingrid", "Per", "Sam", "Ole", "Astrid", "Kari"};
    const QStringList work{"Jonas", "Mia", "Leo", "Nora", "Lars", "Sofie"};
    const QStringList university{"Hanne", "Erik", "Tor", "Live"};
    const QStringList club{"Marte", "Henrik", "Siri", "Anders", "Kjersti"};
    person("Eva", {{"owner", "yes"}, {"city", "Bergen"}});
    // That they met as family names the circle no better than its "family" links.
    for (const QString& name : family)
        person(qPrintable(name), {{"city", "Bergen"}, {"met at", "family"}});
    for (const QString& name : work)
        person(qPrintable(name), {{"city", name == "Nora" || name == "Lars" ? "Oslo" : "Bergen"}});
    for (const QString& name : university)
        person(qPrintable(name), {{"education", "University of Bergen"}});
    for (const QString& name : club)
        person(qPrintable(name), {{"club", "climbing club"}});
    for (const char* name : {"Petter", "Tom", "Bj\u00f8rn"})
        person(name, {});
    const auto clique = [&](const QStringList& names, const char* type, const char* strength,
                            const QStringList& unlinked) {
        for (qsizetype a = 0; a < names.size(); ++a)
            for (qsizetype b = a + 1; b < names.size(); ++b)
                if (!unlinked.contains(names[a] + "-" + names[b]))
                    link(qPrintable(names[a]), qPrintable(names[b]), type, strength);
    };
    clique(family, "family", "0.9", {"Astrid-Kari", "Ole-Kari"});
    clique(work, "colleague", "0.6", {"Nora-Sofie"});
    clique(university, "friend", "0.7", {});
    clique(club, "friend", "0.7", {"Marte-Kjersti"});
    for (const auto& [names, type, strength] : {std::tuple{family, "family", "1"}, {work, "colleague", "0.6"},
                                                {university, "friend", "0.6"}, {club, "friend", "0.5"}})
        for (const QString& name : names)
            link("Eva", qPrintable(name), type, strength);
    link("Sam", "Mia", "colleague", "0.5");
    link("Sam", "Leo", "colleague", "0.5");
    for (const char* name : {"Marte", "Henrik", "Siri"})
        link("Jonas", name, "friend", "0.6");
    link("Eva", "Petter", "friend", "0.2");
    link("Sam", "Tom", "family", "1");
    link("Eva", "Bj\u00f8rn", "neighbour", "0.5");
    model->NormalizeNodeAttrs();
    return model;
}
