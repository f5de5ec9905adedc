#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class TEgoNetModel;
class TEgoNetObject;
struct TDisplayDefaults;

// What a value of an attribute decides: the persons' label, colour, shape or size, the links'
// colour, or the group a person goes into. TimeSinceContact colours the persons by how long ago
// their last contact was.
enum class TLookKind { Label, Colour, Shape, Size, LinkColour, Grouping, TimeSinceContact };

// The look one value gives.
struct TLookEntry
{
    QString Value;
    uint32_t Colour = 0;
    uint8_t Shape = 0;
    int Size = 0;
    // The missing value ("na"): it keeps its shape and size and is grey.
    bool Missing = false;
};

// The sizes Size by attribute spreads the numbers over, in pixels.
struct TSizeRange
{
    int Smallest = 10;
    int Largest = 40;
};

// The rules by which the values of one attribute become looks. Text values are told apart by
// colour (a colour-blind-safe palette, in the values' order) and by shape (one a value); numbers
// run along a sequential gradient or over the size range from the lowest to the highest. Values
// match without regard to letter case, as the model tells them apart.
class TLookMapping
{
public:
    // The values of the attribute among the persons (the links for LinkColour); groups are left out.
    TLookMapping(const TEgoNetModel& model, TLookKind kind, const QString& attribute, TSizeRange sizes = {});
    // Color by time since contact: the persons' steps of time since their last contact, seen from
    // today, green for recent to red for over a year, grey for never. Applying it writes each
    // person's step as "time_since_contact" too, which the legend then shows.
    static TLookMapping TimeSinceContact(const TEgoNetModel& model, QDate today);

    TLookKind Kind() const { return FKind; }
    const QString& Attribute() const { return FAttribute; }
    // Every value is a number or missing, and at least one is a number.
    bool Numeric() const { return FNumeric; }
    double Lowest() const { return FLowest; }
    double Highest() const { return FHighest; }
    // Each distinct value with its look, in the order the looks are given, the missing value last.
    const QList<TLookEntry>& Entries() const { return FEntries; }
    // Why the mapping cannot be applied; empty when it can.
    QString Problem() const;

    // Gives every person (or link) that has the attribute the look of its value. Labels show the
    // value, a missing one none; each person's name is kept in its name attributes first, so that
    // ShowNames brings it back. Grouping makes one collapsed group a value, captioned by the
    // value, of the persons in no group yet. Returns how many persons, links or groups changed.
    int Apply(TEgoNetModel& model, const TDisplayDefaults& settings) const;

    // The shapes values take, in turn: those that differ most first; drawing no shape is none of them.
    static const QList<uint8_t>& ShapeOrder();

private:
    TLookMapping(const TEgoNetModel& model, TLookKind kind, const QString& attribute, TSizeRange sizes, QDate today);
    // The value the object's look follows; false when it has none.
    bool ValueOf(const TEgoNetObject& object, QString& value) const;
    const TLookEntry* EntryOf(const TEgoNetObject& object) const;
    int ApplySinceContact(TEgoNetModel& model) const;
    int ApplyLabels(TEgoNetModel& model) const;
    int ApplyGroups(TEgoNetModel& model, const TDisplayDefaults& settings) const;

    TLookKind FKind;
    QString FAttribute;
    TSizeRange FSizes;
    QDate FToday;
    bool FNumeric = false;
    double FLowest = 0;
    double FHighest = 0;
    QList<TLookEntry> FEntries;
    // Case-folded value to its entry.
    QHash<QString, qsizetype> FIndex;
};

// The order in which values take their looks and are listed: numbers by value, months in the
// calendar's order, other words alphabetically without regard to letter case, the missing value
// last; the steps of time since contact from the most recent on.
void OrderValues(QStringList& values);
// When every value but the missing one names a month (in any letter case), puts them in the
// calendar's order, the missing value still last; other lists stay as they are.
void OrderMonths(QStringList& values);

// The model's nodes that are persons, in model order: a group is a node too, but stands for its
// members and is no person.
QList<TEgoNetObject*> PersonsOf(const TEgoNetModel& model);

// The name of a person from its name attributes; empty when both are missing.
QString FullNameOf(const TEgoNetObject& person);
// Every person whose name attributes hold a name is labelled with it again; returns how many
// labels changed.
int ShowNames(TEgoNetModel& model);
