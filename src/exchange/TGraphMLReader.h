#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TEgoNetModel;

// Reads GraphML into persons and links of into: our own export, Gephi's keys (label, x, y, size,
// r, g, b, weight), yEd's node and link graphics, and any other key as a free attribute, a typed
// value written as the program shows such values. Every node is a person, named by its label,
// else its "name", else its first and last name, else its id; every edge is a link. A weight
// that is no strength of 0 or more counts as 0, which a note says.
// A node that holds a graph (a yEd group) is no person: its members carry its caption, and those
// of the groups around it, in the attribute "group"; links to or from it are left out and noted.
// Malformed XML, links to unknown nodes and groups nested more than 100 deep raise EImportError
// naming the line and element.
class TGraphMLReader
{
public:
    static void Read(const QByteArray& bytes, const QString& fileName, TEgoNetModel& into, QStringList& notes);
};
