#pragma once

#include <QString>

class TEgoNetModel;
class TOrganizedNode;

// The person whose network it is: the one marked with Person > This Is Me. The mark is a person
// attribute, so that the graph file keeps it without a field of its own; one person at most
// carries it.
inline const QString kOwnerAttribute = QStringLiteral("owner");
inline const QString kOwnerValue = QStringLiteral("yes");

// The owner, or none: the first person (not a group) whose "owner" is "yes", letter case ignored.
TOrganizedNode* OwnerOf(const TEgoNetModel& model);
// Whether an "owner" value marks its person as the owner.
bool IsOwnerValue(const QString& value);
// Makes the person the owner and every other person not; none leaves the network without one,
// a group changes nothing.
// Every person then has the attribute, and the model is marked changed when anything changed;
// whether anything did.
bool SetOwner(TEgoNetModel& model, const TOrganizedNode* person);
