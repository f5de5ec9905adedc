/*
 * Prepares the free attributes of persons or links for export. The constructor names each
 * attribute clear of the exports' own columns and reads every object's value through
 * TNetworkTable::Value. It folds the types of each column's non-empty values into one with Common,
 * then rewrites those values in that type's form. Rows follow the objects' order, so Value and
 * Typed take an object's position and a column's position.
 */
#include "exchange/ExportColumns.h"

#include "exchange/NetworkTable.h"
#include "model/TEgoNetEdge.h"

#include <QLocale>
#include <QSet>

#include <array>
#include <limits>
#include <optional>
#include <utility>

namespace {

using TType = TExportColumns::TType;

// By type, in the order of TType: its name in GraphML and in GEXF, where "integer" is 32 bits wide.
constexpr std::array<std::pair<const char*, const char*>, 5> kTypeNames{
    {{"string", "string"}, {"long", "integer"}, {"long", "long"}, {"double", "double"}, {"boolean", "boolean"}}};

// The narrowest type a value can be written as, Text when it is none. Only where the text comes
// back the same or as the same number: "007", a postcode, stays text.
TType TypeOf(const QString& text)
{
    bool whole = false;
    const qint64 integer = text.toLongLong(&whole);
    // Only canonical integers count: "42" is Integer and "3000000000" passes 32 bits and is Long,
    // while "+5" and "007" print back differently, so they fall through.
    if (whole && QString::number(integer) == text)
        return integer >= std::numeric_limits<int32_t>::min() && integer <= std::numeric_limits<int32_t>::max()
                   ? TType::Integer
                   : TType::Long;
    if (text.compare(u"true", Qt::CaseInsensitive) == 0 || text.compare(u"false", Qt::CaseInsensitive) == 0)
        return TType::Boolean;
    const QString trimmed = text.trimmed();
    const qsizetype sign = trimmed.startsWith('-') || trimmed.startsWith('+') ? 1 : 0;
    // A zero followed by another digit, after an optional sign, keeps "007" and "-01" as Text,
    // while "0.5" still reaches TextToFloat because a point follows the zero.
    const bool leadingZero = trimmed.size() > sign + 1 && trimmed[sign] == '0' && trimmed[sign + 1].isDigit();
    double number = 0;
    return !leadingZero && TextToFloat(text, number) ? TType::Number : TType::Text;
}

// A value as a column of the type writes it.
QString Written(const QString& text, TType type)
{
    double number = 0;
    if (type == TType::Number && TextToFloat(text, number))
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    return type == TType::Boolean ? text.toLower() : text;
}

// The type of a column whose values have the types a and b.
TType Common(TType a, TType b)
{
    if (a == b)
        return a;
    const auto numeric = [](TType t) { return t == TType::Integer || t == TType::Long || t == TType::Number; };
    if (!numeric(a) || !numeric(b))
        return TType::Text;
    // Numeric types widen: Integer with Long gives Long, and either with Number gives Number; a
    // Boolean mixed with anything else, or any Text, gives Text.
    return a == TType::Number || b == TType::Number ? TType::Number : TType::Long;
}

} // namespace

const QStringList TExportColumns::PersonKeys{"label", "x",         "y",  "size",  "r",  "g",
                                             "b",     "node_type", "id", "egoID", "viz"};
const QStringList TExportColumns::LinkKeys{"label",    "weight", "r",      "g",    "b",  "width", "link_type",
                                           "directed", "source", "target", "type", "id", "egoID", "viz"};

template <typename Object>
TExportColumns::TExportColumns(const QList<const Object*>& objects, const QStringList& names, const QStringList& own)
{
    QSet<QString> taken;
    for (const QString& name : own + names)
        taken.insert(name.toLower());
    for (const QString& name : names) {
        QString exported = name;
        // Only a clashing name is renamed, and since it is already in taken it always gets a
        // suffix: with own holding "label" and names "Label" and "label_2", "Label" skips
        // "Label_2" and becomes "Label_3", which is then reserved.
        if (own.contains(name, Qt::CaseInsensitive)) {
            for (int n = 2; taken.contains(exported.toLower()); ++n)
                exported = name + QStringLiteral("_%1").arg(n);
            taken.insert(exported.toLower());
        }
        Names.append(exported);
    }

    // Unset until a column's first non-empty value, so a column with none becomes Text.
    QList<std::optional<TType>> columns(names.size());
    FValues.reserve(objects.size());
    for (const Object* object : objects) {
        QStringList values;
        values.reserve(names.size());
        for (qsizetype k = 0; k < names.size(); ++k) {
            values.append(TNetworkTable::Value(*object, names[k]));
            if (const QString& value = values.last(); !value.isEmpty())
                columns[k] = columns[k] ? Common(*columns[k], TypeOf(value)) : TypeOf(value);
        }
        FValues.append(values);
    }
    for (qsizetype k = 0; k < names.size(); ++k)
        Types.append(columns[k].value_or(TType::Text));
    for (QStringList& values : FValues)
        for (qsizetype k = 0; k < names.size(); ++k)
            if (Types[k] != TType::Text && !values[k].isEmpty())
                values[k] = Written(values[k], Types[k]);
}

// The template is defined only in this file, so these are the only object types it can be built
// for.
template TExportColumns::TExportColumns(const QList<const TEgoNetNode*>&, const QStringList&, const QStringList&);
template TExportColumns::TExportColumns(const QList<const TEgoNetEdge*>&, const QStringList&, const QStringList&);

QString TExportColumns::Typed(qsizetype object, qsizetype column) const
{
    const QString& value = FValues[object][column];
    return value.isEmpty() && Types[column] == TType::Text ? QStringLiteral("na") : value;
}

QString TExportColumns::GraphMLType(TType type)
{
    // Indexed by the enum's value, so kTypeNames must stay in TType's order.
    return QLatin1String(kTypeNames[size_t(type)].first);
}

QString TExportColumns::GexfType(TType type)
{
    return QLatin1String(kTypeNames[size_t(type)].second);
}
