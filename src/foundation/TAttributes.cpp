/*
 * Keeps attribute entries as "name=value" texts in a string list, finding them by the part before
 * the first "=", compared case-insensitively, so no separate index has to be kept in step with the
 * list. Lookups, renames and deletions all go through IndexOfName or NameOf, and the first match
 * wins, so a later entry of the same name stays in the list but is never read. SyncNames renames,
 * prunes and fills the entries against a name list, then leaves them in the byte-wise order that
 * SortLikeEntries gives name lists. The value-list helpers share TextToFloat's locale-aware number
 * test and the "na" spelling of missing values.
 */
#include "foundation/TAttributes.h"

#include "foundation/Cp1252.h"

#include <QLocale>
#include <QStringBuilder>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Written for every missing value and returned for any index outside a list.
const QString kMissing = QStringLiteral("na");

// The name part of an entry, read in place: lookups run over every entry of every object, and
// copying each name out would cost an allocation apiece.
QStringView NameOf(const QString& entry)
{
    // An entry without "=", or starting with one, has an empty name and so is never matched by
    // IndexOfName.
    const qsizetype eq = entry.indexOf('=');
    return eq < 0 ? QStringView() : QStringView(entry).first(eq);
}

bool SameName(QStringView a, QStringView b)
{
    // Case folding maps each character to one character, so names of different lengths differ.
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

bool ContainsName(const QStringList& names, QStringView name)
{
    return std::any_of(names.cbegin(), names.cend(), [name](const QString& n) { return SameName(n, name); });
}

// Only the first match goes, so a name listed twice keeps its second copy.
void RemoveFirst(QStringList& list, const QString& name)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (SameName(list.at(i), name)) {
            list.removeAt(i);
            return;
        }
    }
}

bool CaseInsensitiveLess(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

// Byte order of the 8-bit code page, upper case before lower case; characters the code
// page lacks sort after all of its bytes, by code point.
bool ByteWiseLess(const QString& a, const QString& b)
{
    // Example: "Zebra" sorts before "apple" because 'Z' is byte 0x5A and 'a' is 0x61, and "ab"
    // sorts before "abc" by the length test at the end.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int ba = Cp1252Byte(a.at(i));
        const int bb = Cp1252Byte(b.at(i));
        // A character the code page lacks gets 0x100 plus its code point, which keeps it above
        // every byte value (0..0xFF).
        const int ka = ba < 0 ? 0x100 + a.at(i).unicode() : ba;
        const int kb = bb < 0 ? 0x100 + b.at(i).unicode() : bb;
        if (ka != kb)
            return ka < kb;
    }
    return a.size() < b.size();
}

QChar DecimalPoint()
{
    const QString point = QLocale().decimalPoint();
    // Only the first character of the locale's decimal point is used; '.' stands in if the locale
    // gives none.
    return point.isEmpty() ? QChar('.') : point.at(0);
}

// A sign, digits with the decimal point among or after them or a point before digits, and an
// exponent: the texts the Display page and the filters take for numbers. Link strengths make
// this a hot path, so no regular expression.
bool HasNumberShape(QStringView text, QChar point)
{
    qsizetype at = 0;
    const auto skip = [&](auto wanted) {
        const qsizetype from = at;
        while (at < text.size() && wanted(text[at]))
            ++at;
        return at - from;
    };
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    const auto sign = [](QChar c) { return c == QLatin1Char('+') || c == QLatin1Char('-'); };
    if (at < text.size() && sign(text[at]))
        ++at;
    qsizetype digits = skip(digit);
    // Only the locale's point counts: under a comma locale "1.5" stops here at '.', fails the
    // final end test and is rejected.
    if (at < text.size() && text[at] == point) {
        ++at;
        digits += skip(digit);
    }
    // A point with no digits on either side, as in "." or "-.", is not a number.
    if (digits == 0)
        return false;
    if (at < text.size() && (text[at] == QLatin1Char('e') || text[at] == QLatin1Char('E'))) {
        ++at;
        if (at < text.size() && sign(text[at]))
            ++at;
        // An exponent mark needs digits after it, so "1e" and "1e+" are rejected.
        if (skip(digit) == 0)
            return false;
    }
    return at == text.size();
}

} // namespace

QString EntryName(const QString& entry)
{
    const qsizetype eq = entry.indexOf('=');
    return eq < 0 ? QString() : entry.left(eq);
}

QString ValueAt(const QStringList& list, int index)
{
    if (index < 0 || index >= list.size())
        return kMissing;
    const QString& entry = list.at(index);
    const qsizetype eq = entry.indexOf('=');
    // Only the first "=" separates, so "a=b=c" has the value "b=c"; an entry with no "=" gives the
    // empty text, which IsMissingValue treats as missing.
    return eq < 0 ? QString() : entry.mid(eq + 1);
}

void TAttributes::AddAttribute(const QString& name, const QString& value)
{
    // Appended even when the name exists already; the new entry is then shadowed by the earlier
    // one.
    if (!name.isEmpty())
        append(name % u'=' % value);
}

void TAttributes::DeleteAttribute(const QString& name)
{
    if (name.isEmpty())
        return;
    // Walks backwards so that a removal never shifts an entry that is still to be checked; every
    // entry of the name goes.
    for (qsizetype i = size() - 1; i >= 0; --i)
        if (SameName(NameOf(at(i)), name))
            removeAt(i);
}

bool TAttributes::SameNames(const TAttributes& other) const
{
    if (size() != other.size())
        return false;
    for (qsizetype i = 0; i < size(); ++i)
        if (!SameName(NameOf(at(i)), NameOf(other.at(i))))
            return false;
    return true;
}

int TAttributes::IndexOfName(const QString& name) const
{
    // An empty name never matches, not even entries whose name part is empty.
    if (name.isEmpty())
        return -1;
    for (qsizetype i = 0; i < size(); ++i)
        if (SameName(NameOf(at(i)), name))
            return int(i);
    return -1;
}

bool TAttributes::HasValue(const QString& name) const
{
    QString value;
    return GetValue(name, value) && !IsMissingValue(value);
}

QString TAttributes::NameAt(int index) const
{
    return index < 0 || index >= size() ? QString() : EntryName(at(index));
}

bool TAttributes::GetValue(const QString& name, QString& value) const
{
    // A stored "n/a" or empty value also comes back as "na".
    value = kMissing;
    const int index = IndexOfName(name);
    if (index < 0)
        return false;
    const QString found = ValueAt(*this, index);
    if (!IsMissingValue(found))
        value = found;
    return true;
}

void TAttributes::SetValue(const QString& name, const QString& value)
{
    const int index = IndexOfName(name);
    if (index >= 0)
        SetValueAt(index, value);
}

void TAttributes::SetValueAt(int index, const QString& value)
{
    // Rewritten in place: the entry keeps its buffer when it is not shared.
    QString& entry = (*this)[index];
    // The index must be in range; the entry is cut just after its first "=" and the new value
    // added.
    entry.truncate(entry.indexOf('=') + 1);
    entry += value.isEmpty() ? kMissing : value;
}

void TAttributes::RenameAt(int index, const QString& newName)
{
    if (newName.isEmpty() || index < 0 || index >= size())
        return;
    // The value is read before the entry is removed.
    const QString value = ValueAt(*this, index);
    removeAt(index);
    append(newName + '=' + value);
}

void TAttributes::RenameAttribute(const QString& oldName, const QString& newName)
{
    const int index = IndexOfName(oldName);
    if (index >= 0)
        RenameAt(index, newName);
}

void TAttributes::GetNames(QStringList& names) const
{
    names.clear();
    for (const QString& entry : *this) {
        const QString name = EntryName(entry);
        if (!name.isEmpty())
            names.append(name);
    }
}

void TAttributes::AddNames(const QStringList& names)
{
    for (const QString& name : names)
        AddAttribute(name, kMissing);
}

// Example: entries "Age=3" and "Town=x", names ["age", "City"], renames ["Town=City"]: toDelete
// starts as ["Town"] and toAdd as ["City"], and the rename takes both out, leaving both empty.
void TAttributes::DiffNames(const QStringList& names, QStringList& toDelete, const QStringList* renames,
                            QStringList& toAdd) const
{
    toAdd.clear();
    toDelete.clear();
    for (qsizetype i = size() - 1; i >= 0; --i) {
        // Entries without a name are never addressed by name, so they are not offered for deletion.
        const QStringView name = NameOf(at(i));
        if (!name.isEmpty() && !ContainsName(names, name))
            toDelete.append(name.toString());
    }
    std::sort(toDelete.begin(), toDelete.end(), CaseInsensitiveLess);

    for (const QString& name : names)
        if (IndexOfName(name) < 0 && !name.isEmpty())
            toAdd.append(name);
    std::sort(toAdd.begin(), toAdd.end(), CaseInsensitiveLess);

    if (renames) {
        for (const QString& rename : *renames) {
            RemoveFirst(toDelete, EntryName(rename));
            // The part after "=" of the rename, that is the new name.
            RemoveFirst(toAdd, ValueAt(QStringList{rename}, 0));
        }
    }
}

void TAttributes::SyncNames(const QStringList& names, bool deleteOthers, const QStringList* renames)
{
    if (names.isEmpty() && isEmpty())
        return;
    // Renames apply only when both lists hold something.
    if (!names.isEmpty() && !isEmpty() && renames)
        for (const QString& rename : *renames)
            RenameAttribute(EntryName(rename), ValueAt(QStringList{rename}, 0));
    if (deleteOthers)
        for (qsizetype i = size() - 1; i >= 0; --i)
            if (!ContainsName(names, NameOf(at(i))))
                removeAt(i);
    // Mostly every name is there already, in the same order as the entries: each is looked for
    // first where the last one was found, which keeps normalising a large network linear.
    qsizetype next = 0;
    // Example: entries [a, b] and names [a, c, b]: a matches at 0, next becomes 1; c is not found
    // and is appended; b matches at 1. The result [a, b, c=na] is then sorted.
    for (const QString& name : names) {
        if (next < size() && SameName(NameOf(at(next)), name)) {
            ++next;
            continue;
        }
        const int index = IndexOfName(name);
        if (index < 0)
            AddAttribute(name, kMissing);
        else
            next = index + 1;
    }
    // Entries that compare equal here are identical texts, so any sort gives the same order.
    if (!std::is_sorted(begin(), end(), ByteWiseLess))
        std::sort(begin(), end(), ByteWiseLess);
}

void SortLikeEntries(QStringList& names)
{
    std::sort(names.begin(), names.end(), ByteWiseLess);
}

bool IsMissingValue(const QString& text)
{
    if (text.isEmpty())
        return true;
    // Longer texts cannot be "na" or "n/a", so they are answered without copying.
    if (text.size() > 3)
        return false;
    // Only ASCII capitals are lowered, which is all the two spellings need.
    QString lower = text;
    for (QChar& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return lower == QLatin1String("na") || lower == QLatin1String("n/a");
}

QString JoinStrings(const QStringList& list, const QString& separator, bool includeEmpty)
{
    QString result;
    // A separator follows every kept entry except the list's last, so ["a", "b", ""] without
    // empties gives "a,b,".
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!includeEmpty && list.at(i).isEmpty())
            continue;
        result += list.at(i);
        if (i != list.size() - 1)
            result += separator;
    }
    return result;
}

bool TextToFloat(const QString& text, double& value)
{
    // Blanks are trimmed before the shape test, so " 2 " is accepted.
    const QString trimmed = text.trimmed();
    const QChar point = DecimalPoint();
    if (!HasNumberShape(trimmed, point))
        return false;
    QString plain = trimmed;
    plain.replace(point, QChar('.'));
    bool ok = false;
    const double v = plain.toDouble(&ok);
    // Rejects values that do not convert or are not finite; value is left unchanged on failure.
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool AllNumericOrMissing(QStringList& list)
{
    for (QString& entry : list) {
        if (IsMissingValue(entry)) {
            entry = kMissing;
            continue;
        }
        double ignored;
        // Stops at the first non-number; missing entries before it have already been rewritten to
        // "na".
        if (!TextToFloat(entry, ignored))
            return false;
    }
    return true;
}

void SortValuesNumerically(QStringList& list)
{
    struct TKeyed
    {
        QString Key;
        QString Entry;
    };
    std::vector<TKeyed> keyed;
    keyed.reserve(size_t(list.size()));
    // Entries with equal keys end up in the reverse of their order before the sort.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        const QString& entry = list.at(i);
        double number;
        QString key = entry;
        if (TextToFloat(entry, number))
            key = QString::asprintf("%16.8f", number).replace(QChar('.'), DecimalPoint());
        keyed.push_back({key, entry});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const TKeyed& a, const TKeyed& b) { return CaseInsensitiveLess(a.Key, b.Key); });
    list.clear();
    for (const TKeyed& k : keyed)
        list.append(k.Entry);
}

void SortAndCleanValues(QStringList& list)
{
    if (list.size() < 2)
        return;
    // Only a list of nothing but numbers and missing values is sorted and freed of duplicates; any
    // other keeps its order.
    if (AllNumericOrMissing(list)) {
        SortValuesNumerically(list);
        bool haveCurrent = false;
        float current = 0;
        for (qsizetype i = 0; i < list.size();) {
            double number = 0;
            if (IsMissingValue(list.at(i)) || !TextToFloat(list.at(i), number)) {
                ++i;
                continue;
            }
            // Equal means equal as float, so "0.1" and "0.10000000001" count as one value and the
            // later is removed; missing entries in between do not reset the comparison.
            if (haveCurrent && float(number) == current) {
                list.removeAt(i);
                continue;
            }
            current = float(number);
            haveCurrent = true;
            ++i;
        }
    }
    // Removing duplicates may have left fewer than two entries.
    if (list.size() < 2)
        return;
    // The last entry is never examined: each missing entry before it is removed and one "na"
    // appended if the end is not "na" already, so ["na", "3", "na"] becomes ["3", "na"].
    for (qsizetype i = 0; i <= list.size() - 2;) {
        if (!IsMissingValue(list.at(i))) {
            ++i;
            continue;
        }
        list.removeAt(i);
        if (list.last() != kMissing)
            list.append(kMissing);
    }
}
