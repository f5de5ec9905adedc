#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class TNetworkReport;

// What the summary report says, before it is written as text, HTML or CSV: sections of figures,
// each figure with what it means.
namespace ReportSections {

// How a form writes a number.
using TNumberText = QString (*)(double value);

struct TRow
{
    TRow(const QString& figure, const QString& value, const QString& meaning = QString())
        : Figure(figure)
        , Value(value)
        , Meaning(meaning)
    {
    }

    QString Figure;
    QString Value;
    // What the figure means, in a plain sentence; may be empty.
    QString Meaning;
    // Persons the value does not name: how many, and the link that selects them all.
    int More = 0;
    QString MoreLink;
    // The link that renames what the row names (a circle); may be empty.
    QString RenameLink;
};

struct TSection
{
    QString Title;
    // One plain sentence: what the section shows and why it matters.
    QString About;
    // The technical names of its figures, for those who know them.
    QString Terms;
    QList<TRow> Rows;
    QStringList Notes;
    // 1 for a part of the report, 2 for a part within the part before.
    int Level = 1;
};

// The sections every form shows, in order.
QList<TSection> Sections(const TNetworkReport& report, TNumberText number);

// The links of the HTML form: "select:KEY" selects the persons of a list, "rename:N" renames
// the ego's circle N (from 0).
inline const QString kSelectLink = QStringLiteral("select:");
inline const QString kRenameLink = QStringLiteral("rename:");

// The persons (indexes) of a list's select link; none for another link.
std::vector<int> PersonsOfList(const TNetworkReport& report, const QString& link);

} // namespace ReportSections
