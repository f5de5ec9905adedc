/*
 * Finds and sets the network's owner through the "owner" person attribute. OwnerOf scans the nodes
 * in model order and returns the first non-group whose value matches. SetOwner walks every node
 * and changes only those whose mark disagrees with the wanted owner, then normalises the node
 * attributes and marks the model modified.
 */
#include "model/NetworkOwner.h"

#include "model/TEgoNetModel.h"
#include "model/TEgoNetNode.h"

bool IsOwnerValue(const QString& value)
{
    return value.trimmed().compare(kOwnerValue, Qt::CaseInsensitive) == 0;
}

TOrganizedNode* OwnerOf(const TEgoNetModel& model)
{
    QString value;
    for (TOrganizedNode* node : model.Nodes()) {
        if (!node->IsGroup && node->Attributes.GetValue(kOwnerAttribute, value) && IsOwnerValue(value))
            return node;
    }
    return nullptr;
}

bool SetOwner(TEgoNetModel& model, const TOrganizedNode* person)
{
    if (person && person->IsGroup)
        return false;
    bool changed = false;
    QString value;
    for (TOrganizedNode* node : model.Nodes()) {
        const bool owner = node == person;
        const bool marked = node->Attributes.GetValue(kOwnerAttribute, value) && IsOwnerValue(value);
        // Nodes already right are skipped, so a second call with the same person returns false.
        if (owner == marked)
            continue;
        // Normalising below gives every other node the missing value.
        if (node->Attributes.HasAttribute(kOwnerAttribute))
            node->Attributes.SetValue(kOwnerAttribute, owner ? kOwnerValue : QString());
        else
            node->Attributes.AddAttribute(kOwnerAttribute, kOwnerValue);
        changed = true;
    }
    if (changed) {
        model.NormalizeNodeAttrs();
        model.SetModified(true);
    }
    return changed;
}
