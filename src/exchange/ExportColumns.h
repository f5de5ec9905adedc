#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The free attributes of persons or links as the network exports write them. Each gets a name
// that none of the exports' own columns has, "label" becoming "label_2" (numbered on while that
// is taken too), and the type its values share: integers, numbers or true/false, else text.
// Values are written as analysis tools read that type; a number with the user's decimal comma
// is written with a point.
class TExportColumns
{
public:
    enum class TType { Text, Integer, Long, Number, Boolean };

    // objects: the persons or links in the file's order; names: their attribute names; own: the
    // names of the exports' own columns for such objects.
    template <typename Object>
    TExportColumns(const QList<const Object*>& objects, const QStringList& names, const QStringList& own);

    // By attribute, the name the files give it and its type.
    QStringList Names;
    QList<TType> Types;

    qsizetype Count() const { return Names.size(); }
    // The value as the files write it; empty where the object has none.
    const QString& Value(qsizetype object, qsizetype column) const { return FValues[object][column]; }
    // The value for a typed file: a missing text is "na", as the program shows it; a missing
    // number or truth value is left out (empty).
    QString Typed(qsizetype object, qsizetype column) const;

    static QString GraphMLType(TType type);
    static QString GexfType(TType type);

    // The exports' own columns of persons and of links, letter case aside: theirs in GraphML,
    // GEXF and the CSV tables, and those that networkx and igraph add when they read them.
    static const QStringList PersonKeys;
    static const QStringList LinkKeys;

private:
    QList<QStringList> FValues;
};
