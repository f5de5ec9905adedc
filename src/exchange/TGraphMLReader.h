#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TEgoNetModel;

// Reads GraphML into persons and links of into: our own export, Gephi's keys (label, x, y, size,
// r, g, b, weight), yEd's node and link graphics, and any other typed key as a free attribute.
// A node that holds a graph (a yEd group) is no person: its members carry its caption, and those
// of the groups around it, in the attribute "group"; links to or from it are left out and noted.
// Malformed XML, links to unknown nodes and groups nested more than 100 deep raise EImportError
// naming the line and element.
class TGraphMLReader
{
public:
    static void Read(const QByteArray& bytes, const QString& fileName, TEgoNetModel& into, QStringList& notes);
};
