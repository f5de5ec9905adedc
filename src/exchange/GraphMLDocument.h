#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// How a key's values are written: attr.type "int" or "long", "float" or "double", "boolean",
// else text.
enum class TGraphMLType : uint8_t { Text, Integer, Number, Boolean };

struct TGraphMLKey
{
    QString Name;
    // What the key is for: "node", "edge", "graph" or "all".
    QString For;
    TGraphMLType Type = TGraphMLType::Text;
    QString Default;
    bool HasDefault = false;
    bool Graphics = false;
};

// One <data> of a node or edge: the key's position in the document's keys and the text.
struct TGraphMLValue
{
    int Key;
    QString Text;
};

// What a node or edge element said, before it becomes a person or link.
struct TGraphMLElement
{
    QString Id;
    // A node that holds a graph is a group (as yEd writes groups): the nodes of that graph are
    // its members. Parent: the position among the nodes of the group a node is in, -1 for none.
    bool IsGroup = false;
    qsizetype Parent = -1;
    QString Source;
    QString Target;
    std::optional<bool> Directed;
    int Line = 0;
    // In document order; a key given again replaces its value, in the place it was first given.
    std::vector<TGraphMLValue> Values;
    std::optional<QPointF> GraphicsCentre;
    std::optional<double> GraphicsSize;
    std::optional<uint32_t> GraphicsColour;
    std::optional<double> GraphicsWidth;
    QString GraphicsLabel;
};

// What a GraphML file says, element by element: its keys, nodes (groups among them) and edges,
// with yEd's drawings of nodes and edges read as places, sizes, colours, widths and labels.
// Read with expat, which reads large networks several times faster than Qt's XML reader.
struct TGraphMLDocument
{
    std::vector<TGraphMLKey> Keys;
    QList<TGraphMLElement> Nodes;
    QList<TGraphMLElement> Edges;
    bool Undirected = false;

    // Malformed XML, a file that is not GraphML, nodes without ids, edges without ends, undeclared
    // keys and groups nested more than 100 deep raise EImportError naming the line.
    static TGraphMLDocument Read(const QByteArray& bytes, const QString& fileName);
};

// A colour of red, green and blue as the model keeps colours, 0x00BBGGRR, each part clamped.
uint32_t BgrColour(int r, int g, int b);
