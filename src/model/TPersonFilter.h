#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class TEgoNetModel;
class TEgoNetNode;

// Which persons the graph shows by their values of one attribute. A person the filter turns away
// is hidden: neither enabled nor visible, as a saved network keeps it, never drawn grey as a
// disabled person is, and not selected. Letting the person pass again gives back what it was,
// disabled or selected. Members of a collapsed group stay inside their group whatever the filter;
// expanding or dissolving the group lets out only those the filter lets pass. A group passes
// always: it is no person. Kept while the network is open, never saved.
class TPersonFilter
{
public:
    // Persons pass whose value of attribute is one of values (in any letter case), and persons
    // without the attribute. With no attribute everybody passes.
    void Choose(const QString& attribute, const QStringList& values);
    // Everybody passes, and nobody is remembered as disabled or selected.
    void Clear();
    bool Passes(const TEgoNetNode& node) const;

    // Hides the persons on the graph that do not pass and shows the hidden ones that do; members
    // of a collapsed group are left inside it. True when a person changed.
    bool Apply(TEgoNetModel& model);
    // Enable All: everybody passes, and every person is shown and enabled but the members of a
    // collapsed group, who stay inside it. True when a node changed.
    bool EnableAll(TEgoNetModel& model);
    // A member a group lets out onto the graph: shown (and selected) when it passes, else hidden.
    void LetOut(TEgoNetNode& member);
    // Disabled persons outside groups are drawn grey only while shown is set: clearing it hides
    // them all, setting it shows those that pass.
    void ShowDisabled(TEgoNetModel& model, bool shown) const;

private:
    QString FAttribute;
    QSet<QString> FValues;
    // The persons that were disabled, and those that were selected, when the filter hid them, by ID.
    QSet<QString> FDisabled;
    QSet<QString> FSelected;
};
