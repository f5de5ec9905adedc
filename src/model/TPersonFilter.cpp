/*
 * Hides and restores persons by the chosen attribute's values. It remembers by ID which hidden
 * persons were disabled or selected, so that letting them pass again gives that state back. Apply
 * and EnableAll both collect the expanded groups' IDs in upper case first, so a member's group IDs
 * match in any letter case. They skip members folded into a group, leaving them to their group.
 */
#include "model/TPersonFilter.h"

#include "model/TEgoNetModel.h"

#include <algorithm>

namespace {

// The IDs of the expanded groups, in upper case.
QSet<QString> ExpandedGroups(const TEgoNetModel& model)
{
    QSet<QString> expanded;
    for (const TOrganizedNode* node : model.Nodes())
        if (node->IsGroup && node->Expanded)
            expanded.insert(node->ID.toUpper());
    return expanded;
}

// A member of a collapsed group, or of one that is gone (which leaves its members hidden).
bool Folded(const TEgoNetNode& node, const QSet<QString>& expanded)
{
    return std::any_of(node.GroupIDs.cbegin(), node.GroupIDs.cend(),
                       [&expanded](const QString& id) { return !expanded.contains(id.toUpper()); });
}

// Notes the person in the set when flag is set, and forgets it otherwise.
void Remember(QSet<QString>& set, const TEgoNetNode& person, bool flag)
{
    if (flag)
        set.insert(person.ID);
    else
        set.remove(person.ID);
}

} // namespace

void TPersonFilter::Choose(const QString& attribute, const QStringList& values)
{
    FAttribute = attribute;
    FValues.clear();
    for (const QString& value : values)
        FValues.insert(value.toLower());
}

void TPersonFilter::Clear()
{
    FAttribute.clear();
    FValues.clear();
    FDisabled.clear();
    FSelected.clear();
}

bool TPersonFilter::Passes(const TEgoNetNode& node) const
{
    QString value;
    // Values are compared in lower case, as Choose stored them. A person without the attribute
    // passes, as does everyone when no attribute is chosen.
    return node.IsGroup || FAttribute.isEmpty() || !node.Attributes.GetValue(FAttribute, value)
           || FValues.contains(value.toLower());
}

bool TPersonFilter::Apply(TEgoNetModel& model)
{
    const QSet<QString> expanded = ExpandedGroups(model);
    bool changed = false;
    for (TOrganizedNode* person : model.Nodes()) {
        if (person->IsGroup || Folded(*person, expanded))
            continue;
        // A person counts as hidden only when both flags are clear; a disabled but visible person
        // is drawn grey, not hidden.
        const bool hidden = !person->Enabled && !person->Visible;
        // Skips persons already right: passing and shown, or failing and hidden.
        if (Passes(*person) != hidden)
            continue;
        changed = true;
        if (hidden) {
            // remove returns whether the ID was remembered. So a person disabled when hidden comes
            // back disabled, and the ID is forgotten either way.
            person->Enabled = !FDisabled.remove(person->ID);
            person->Visible = true;
            person->SetSelected(FSelected.remove(person->ID));
            continue;
        }
        Remember(FDisabled, *person, !person->Enabled);
        Remember(FSelected, *person, person->Selected());
        person->Enabled = false;
        person->Visible = false;
        person->SetSelected(false);
    }
    if (changed)
        model.UpdateLinkSelection();
    return changed;
}

bool TPersonFilter::EnableAll(TEgoNetModel& model)
{
    Clear();
    const QSet<QString> expanded = ExpandedGroups(model);
    bool changed = false;
    for (TOrganizedNode* node : model.Nodes()) {
        if ((!node->IsGroup && Folded(*node, expanded)) || (node->Enabled && node->Visible))
            continue;
        node->Enabled = true;
        node->Visible = true;
        changed = true;
    }
    if (changed)
        model.SetModified(true);
    return changed;
}

void TPersonFilter::LetOut(TEgoNetNode& member)
{
    FDisabled.remove(member.ID);
    FSelected.remove(member.ID);
    TEgoNetModel::SetShown(&member, Passes(member));
}

void TPersonFilter::ShowDisabled(TEgoNetModel& model, bool shown) const
{
    for (TOrganizedNode* person : model.Nodes())
        if (!person->IsGroup && !person->HasGroups() && !person->Enabled)
            person->Visible = shown && Passes(*person);
}
