/*
 * Pins down TAttributes, a string list of name=value entries looked up by name without regard to
 * case, and the free helpers for value lists: spotting missing values, joining, reading numbers
 * and sorting. A missing value is stored in the one spelling na. The SyncNames and DiffNames tests
 * show renames given as old=new entries, and the results ordered by bytes, so upper case sorts
 * before lower case and non-ASCII after ASCII.
 */
#include "foundation/TAttributes.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(TAttributes, LookupsIgnoreCaseAndUseTheFirstEntry)
{
    // Two names differ only in case, and the last entry has no = at all.
    TAttributes a{"School=Oak", "sport=N/A", "school=Elm", "novalue"};
    // The first matching entry wins, so school=Elm is never found.
    EXPECT_EQ(a.IndexOfName("SCHOOL"), 0);
    EXPECT_EQ(a.IndexOfName(""), -1); // the entry without "=" is never addressed
    QString value;
    EXPECT_TRUE(a.GetValue("school", value));
    EXPECT_EQ(value, "Oak");
    EXPECT_TRUE(a.GetValue("Sport", value));
    // N/A is read back as na, and HasValue counts it as no value.
    EXPECT_EQ(value, "na");
    EXPECT_FALSE(a.HasValue("sport"));
    EXPECT_FALSE(a.GetValue("food", value));
    // After the failed lookup, value is na.
    EXPECT_EQ(value, "na");
    // The entry without = has an empty name, and an index past the end also gives an empty name
    // rather than failing.
    EXPECT_EQ(a.NameAt(3), "");
    EXPECT_EQ(a.NameAt(9), "");
    EXPECT_EQ(ValueAt(a, 3), "");
    // ValueAt gives an empty value for the entry without = but na for an index out of range.
    EXPECT_EQ(ValueAt(a, -1), "na");
}

TEST(TAttributes, SetValueChangesOnlyExistingNames)
{
    TAttributes a{"Food=Rice"};
    // Setting an empty value stores na.
    a.SetValue("FOOD", "");
    EXPECT_EQ(a, QStringList({"Food=na"}));
    // The value may itself contain =; only the first = separates name and value.
    a.SetValue("food", "a=b");
    EXPECT_EQ(a, QStringList({"Food=a=b"}));
    QString value;
    a.GetValue("food", value);
    EXPECT_EQ(value, "a=b"); // the value is everything after the first "="
    // An unknown name is not added.
    a.SetValue("drink", "tea");
    EXPECT_EQ(a.size(), 1);
}

TEST(TAttributes, AddDeleteAndRename)
{
    TAttributes a;
    // An empty name is refused.
    a.AddAttribute("", "x");
    EXPECT_TRUE(a.isEmpty());
    a.AddAttribute("a", "1");
    a.AddAttribute("b", "2");
    a.AddAttribute("A", "3");
    // Every entry whose name matches without case goes, so both a=1 and A=3 are removed.
    a.DeleteAttribute("a");
    EXPECT_EQ(a, QStringList({"b=2"}));

    TAttributes r{"x=1", "y=2", "z=3"};
    // The renamed entry moves to the end, keeping its value.
    r.RenameAttribute("X", "w");
    EXPECT_EQ(r, QStringList({"y=2", "z=3", "w=1"}));
    // An empty new name, an index out of range and an unknown name each leave the list as it was.
    r.RenameAttribute("y", "");
    r.RenameAt(5, "q");
    r.RenameAttribute("missing", "q");
    EXPECT_EQ(r, QStringList({"y=2", "z=3", "w=1"}));

    QStringList names{"old"};
    // GetNames replaces what the list held and skips entries without =.
    TAttributes{"p=1", "noname", "q=2"}.GetNames(names);
    EXPECT_EQ(names, QStringList({"p", "q"}));
    TAttributes n;
    // Each added name gets the missing value na.
    n.AddNames({"u", "v"});
    EXPECT_EQ(n, QStringList({"u=na", "v=na"}));
}

TEST(TAttributes, DiffNamesSortsAndHonoursRenames)
{
    const TAttributes a{"zeta=1", "Alpha=2", "keep=3"};
    QStringList toDelete{"junk"}, toAdd{"junk"};
    // Both outputs are cleared first and come back sorted; names match without case, and deletions
    // keep their stored spelling.
    a.DiffNames({"KEEP", "new2", "beta", "new1"}, toDelete, nullptr, toAdd);
    EXPECT_EQ(toDelete, QStringList({"Alpha", "zeta"}));
    EXPECT_EQ(toAdd, QStringList({"beta", "new1", "new2"}));

    const QStringList renames{"ALPHA=Beta"};
    // With ALPHA renamed to Beta, Alpha is not deleted and beta is not added, the rename matching
    // without case on both sides.
    a.DiffNames({"KEEP", "new2", "beta", "new1"}, toDelete, &renames, toAdd);
    EXPECT_EQ(toDelete, QStringList({"zeta"}));
    EXPECT_EQ(toAdd, QStringList({"new1", "new2"}));
}

TEST(TAttributes, SyncNamesRenamesDeletesAddsAndSortsByBytes)
{
    TAttributes a{"b=1", "gone=2", "Old=3", "junk"};
    const QStringList renames{"old=new"};
    // With true, names not in the list are dropped, gone and junk among them; Old=3 becomes new=3,
    // and names not yet present get na.
    a.SyncNames({"b", "new", "a", "Z"}, true, &renames);
    // Byte order puts upper case first.
    EXPECT_EQ(a, QStringList({"Z=na", "a=na", "b=1", "new=3"}));

    TAttributes keep{"x=1"};
    // With false, x stays though it is not in the list, and y is added.
    keep.SyncNames({"y"}, false, nullptr);
    EXPECT_EQ(keep, QStringList({"x=1", "y=na"}));

    TAttributes empty;
    empty.SyncNames({}, true, nullptr);
    EXPECT_TRUE(empty.isEmpty());
}

// The names looked for where the last one was found: out of order, missing or in another case
// they are still found, and nothing is added twice.
TEST(TAttributes, SyncNamesFindsNamesInAnyOrderAndCase)
{
    TAttributes a{"Age=40", "city=Oslo", "zip=1"};
    // Only new is added; matching ignores case, and the result comes out sorted.
    a.SyncNames({"zip", "AGE", "new", "City"}, false, nullptr);
    EXPECT_EQ(a, QStringList({"Age=40", "city=Oslo", "new=na", "zip=1"}));
    // SameNames compares names in order and without case and ignores values, so a reordered list
    // or one lacking new differs.
    EXPECT_TRUE(a.SameNames(TAttributes{"AGE=1", "City=", "new=x", "ZIP=2"}));
    EXPECT_FALSE(a.SameNames(TAttributes{"Age=40", "city=Oslo", "zip=1", "new=na"}));
    EXPECT_FALSE(a.SameNames(TAttributes{"Age=40", "city=Oslo", "new=na"}));
}

TEST(TAttributes, SyncNamesSortsHighCharactersAfterAscii)
{
    TAttributes a{QString::fromUtf8("\xc3\xa9t\xc3\xa9=1"), "zoo=2", QString::fromUtf8("\xe2\x82\xac=3")};
    // An empty name list with false still sorts the entries.
    a.SyncNames({}, false, nullptr);
    // z (0x7A) < euro (0x80 in the code page) < e acute (0xE9)
    EXPECT_EQ(a.at(0), "zoo=2");
    EXPECT_EQ(a.at(1), QString::fromUtf8("\xe2\x82\xac=3"));
}

TEST(ValueLists, MissingValues)
{
    // The empty string, and na and n/a in any case, count as missing; nothing is trimmed, so a
    // leading blank makes a value present.
    for (const char* missing : {"", "na", "NA", "nA", "n/a", "N/A", "n/A"})
        EXPECT_TRUE(IsMissingValue(missing)) << missing;
    for (const char* present : {"n", "nan", " na", "n/a/", "0"})
        EXPECT_FALSE(IsMissingValue(present)) << present;
}

TEST(ValueLists, JoinStrings)
{
    // false skips empty items, though a trailing empty item still leaves a final separator.
    EXPECT_EQ(JoinStrings({"a", "", "b"}, ";", false), "a;b");
    EXPECT_EQ(JoinStrings({"a", "", "b"}, ";", true), "a;;b");
    EXPECT_EQ(JoinStrings({"a", ""}, ";", false), "a;");
    EXPECT_EQ(JoinStrings({}, ";", true), "");
}

TEST(ValueLists, NumbersAreRecognisedWithBlanksAndExponents)
{
    double v = 0;
    // Blanks around the number are allowed, but not inside it, as 1 2 below shows.
    EXPECT_TRUE(TextToFloat(" 2.5 ", v));
    EXPECT_EQ(v, 2.5);
    EXPECT_TRUE(TextToFloat("-1e3", v));
    EXPECT_EQ(v, -1000);
    EXPECT_TRUE(TextToFloat(".5", v));
    EXPECT_TRUE(TextToFloat("5.", v));
    EXPECT_EQ(v, 5);
    EXPECT_TRUE(TextToFloat("+.5E-1", v));
    EXPECT_EQ(v, 0.05);
    // Thousands separators, hex, nan, inf, incomplete exponents and values too large for a double
    // are refused.
    for (const char* word : {"", "abc", "1,000", "1e", "nan", "inf", "1e999", "--1", "0x10", ".", "-", "1e+", "1.2.3",
                             "1 2", "\u0661"})
        EXPECT_FALSE(TextToFloat(QString::fromUtf8(word), v)) << word;

    // The user's decimal separator, and only that.
    const QLocale before;
    // Under a German default locale only the comma separates decimals; the former default is
    // restored afterwards.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_TRUE(TextToFloat("2,5", v));
    EXPECT_EQ(v, 2.5);
    EXPECT_FALSE(TextToFloat("2.5", v));
    QLocale::setDefault(before);
}

TEST(ValueLists, AllNumericOrMissingStopsAtTheFirstWord)
{
    QStringList numeric{"3", "N/A", "2.5"};
    // Missing values are rewritten as na in place while checking.
    EXPECT_TRUE(AllNumericOrMissing(numeric));
    EXPECT_EQ(numeric, QStringList({"3", "na", "2.5"}));

    QStringList mixed{"", "x", "N/A"};
    EXPECT_FALSE(AllNumericOrMissing(mixed));
    // The check stops at x: the empty first entry has already become na, but the N/A after x is
    // left as it was.
    EXPECT_EQ(mixed, QStringList({"na", "x", "N/A"}));
}

TEST(ValueLists, SortValuesNumericallyPadsTheKeys)
{
    QStringList list{"100", "99", "5.5", "b", "A"};
    SortValuesNumerically(list);
    // Numbers sort by value and come before words.
    EXPECT_EQ(list, QStringList({"5.5", "99", "100", "A", "b"}));

    QStringList ties{"9", "9.0", "09"};
    SortValuesNumerically(ties);
    // Values that are equal as numbers still get a fixed order, here 09, 9.0, 9.
    EXPECT_EQ(ties, QStringList({"09", "9.0", "9"}));
}

TEST(ValueLists, SortAndCleanValuesNumeric)
{
    QStringList list{"10", "9", "na", "9.0", "2"};
    SortAndCleanValues(list);
    // Duplicates by value are dropped, so of 9 and 9.0 only 9.0 stays, and na goes last.
    EXPECT_EQ(list, QStringList({"2", "9.0", "10", "na"}));

    QStringList missingOnly{"N/A", "", "na"};
    SortAndCleanValues(missingOnly);
    // A list holding only missing values becomes a single na.
    EXPECT_EQ(missingOnly, QStringList({"na"}));

    QStringList nearlyEqual{"0.1", "0.100000001"};
    SortAndCleanValues(nearlyEqual); // equal as 32-bit floats
    EXPECT_EQ(nearlyEqual.size(), 1);
}

TEST(ValueLists, SortAndCleanValuesKeepsWordOrder)
{
    QStringList list{"Rome", "n/a", "Paris"};
    SortAndCleanValues(list);
    // Word lists keep their order, and the missing values gather into one na at the end.
    EXPECT_EQ(list, QStringList({"Rome", "Paris", "na"}));

    QStringList several{"N/A", "Rome", "", "Oslo", "N/A"};
    SortAndCleanValues(several);
    EXPECT_EQ(several, QStringList({"Rome", "Oslo", "na"}));

    QStringList one{"N/A"};
    SortAndCleanValues(one);
    // A single entry is left as it stands; even N/A is not rewritten.
    EXPECT_EQ(one, QStringList({"N/A"}));
}
