// The renderings of the summary report: text, HTML, CSV and JSON.
#include "analysis/TNetworkReport.h"

#include "analysis/ReportSections.h"
#include "exchange/CsvFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

using namespace ReportSections;

namespace {

// Three decimals for people to read, with the current locale's decimal point in place of the '.'
// that DecimalText writes; the text and HTML forms use it.
QString HumanNumber(double value)
{
    return TNetworkMeasures::DecimalText(value, 3).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// Six decimals with a '.' whatever the locale, so the CSV and the notes do not change with the
// user's settings.
QString DataNumber(double value)
{
    return TNetworkMeasures::DecimalText(value, 6);
}

// JSON has no NaN or infinity, so an undefined figure becomes null instead of a number no reader
// accepts.
QJsonValue JsonNumber(double value)
{
    return std::isfinite(value) ? QJsonValue(value) : QJsonValue();
}

QJsonArray JsonArray(const std::vector<int>& values)
{
    QJsonArray array;
    for (int value : values)
        array.append(value);
    return array;
}

QString Heading(const TNetworkReport& report)
{
    // With a title of Work, the heading reads: Summary of the network "Work".
    return report.Title.isEmpty() ? QStringLiteral("Summary of the network")
                                  : QStringLiteral("Summary of the network \"%1\"").arg(report.Title);
}

QString MoreText(int more)
{
    return QStringLiteral("and %1 more").arg(more);
}

// The value with the persons it does not name, in words.
QString PlainValue(const TRow& row)
{
    // For a value of "Ann, Bob" with More at 3 the result is "Ann, Bob and 3 more"; with More at 0
    // the value stands alone. The text and CSV forms have no links, so the count is all they give.
    return row.More > 0 ? row.Value + QLatin1Char(' ') + MoreText(row.More) : row.Value;
}

QJsonArray JsonPersons(const TAnalysisGraph& graph, const std::vector<int>& persons)
{
    QJsonArray array;
    for (const int person : persons)
        array.append(JsonPerson(graph, person));
    return array;
}

// The ego's circles, bridges and ties at risk, added to the ego's keys.
void AddOwnNetwork(const TAnalysisGraph& graph, const TOwnNetwork& own, QJsonObject& ego)
{
    QJsonArray circles;
    for (const TOwnNetwork::TCircle& circle : own.Circles)
        circles.append(QJsonObject{{"Name", circle.Name},
                                   {"FoundName", circle.FoundName},
                                   {"Renamed", circle.Renamed},
                                   {"LinkType", circle.LinkType},
                                   {"Attribute", circle.Attribute},
                                   {"Value", circle.Value},
                                   {"Members", JsonPersons(graph, circle.Members)}});
    QJsonArray bridges;
    // A bridge's Circles start with its own circle when it belongs to one; each of its Links pairs
    // a tied person in another circle with that circle's name.
    for (const TOwnNetwork::TBridge& bridge : own.Bridges) {
        QJsonArray joined;
        for (const int circle : bridge.Circles)
            joined.append(own.Circles[size_t(circle)].Name);
        QJsonArray links;
        for (const auto& [person, circle] : bridge.Links) {
            QJsonObject link = JsonPerson(graph, person);
            link.insert("Circle", own.Circles[size_t(circle)].Name);
            links.append(link);
        }
        QJsonObject entry = JsonPerson(graph, bridge.Person);
        entry.insert("Circles", joined);
        entry.insert("Links", links);
        entry.insert("Pairs", bridge.Pairs);
        bridges.append(entry);
    }
    QJsonArray through;
    // Each group: the one person through whom the ego reaches them, and the persons further out.
    for (const TOwnNetwork::TThrough& group : own.ThroughOne)
        through.append(QJsonObject{{"Through", JsonPerson(graph, group.Through)},
                                   {"Persons", JsonPersons(graph, group.Persons)}});
    ego.insert("Contacts", JsonPersons(graph, own.Contacts));
    ego.insert("Circles", circles);
    ego.insert("Unplaced", JsonPersons(graph, own.Unplaced));
    ego.insert("Bridges", bridges);
    ego.insert("AtRisk", QJsonObject{{"OnlyEgoWeak", JsonPersons(graph, own.OnlyEgoWeak)},
                                     {"OnlyEgo", JsonPersons(graph, own.OnlyEgo)},
                                     {"OnlyWeak", JsonPersons(graph, own.OnlyWeak)},
                                     {"ThroughOne", through}});
    // Plain counts: the persons the ego cannot reach, and the most steps to one it can.
    ego.insert("Unreached", own.Unreached);
    ego.insert("Farthest", own.Farthest);
}

} // namespace

// Gathers the notes of every section in section order. The sections are built anew on each call
// with the data form of numbers, so the notes in the JSON carry a '.' and six decimals.
QStringList TNetworkReport::Notes() const
{
    QStringList notes;
    for (const TSection& section : Sections(*this, &DataNumber))
        notes += section.Notes;
    return notes;
}

// PersonsOfList turns the link back into graph indices, and each becomes the person's ID; a link
// that is not an "and N more" link gives an empty list.
QStringList TNetworkReport::PersonsOfLink(const QString& link) const
{
    QStringList ids;
    for (const int person : PersonsOfList(*this, link))
        ids.append(FGraph.PersonIDs[person]);
    return ids;
}

// Only kRenameLink followed by a whole number of zero or more counts: kRenameLink + "3" gives 3,
// while kRenameLink + "x", kRenameLink + "-2" or any other link gives -1.
int TNetworkReport::CircleToRename(const QString& link)
{
    bool number = false;
    const int circle = link.startsWith(kRenameLink) ? link.mid(kRenameLink.size()).toInt(&number) : -1;
    return number && circle >= 0 ? circle : -1;
}

QString TNetworkReport::Text() const
{
    // The heading stands alone on the first line; each section then starts after a blank line.
    QString text = Heading(*this) + QStringLiteral("\n");
    for (const TSection& section : Sections(*this, &HumanNumber)) {
        text += QStringLiteral("\n") + section.Title + QStringLiteral("\n");
        // A top-level section is underlined with as many '=' as its title has characters: a title
        // of Circles gets seven.
        if (section.Level == 1)
            text += QString(section.Title.size(), QLatin1Char('=')) + QStringLiteral("\n");
        if (!section.About.isEmpty())
            text += QStringLiteral("  %1\n").arg(section.About);
        if (!section.Terms.isEmpty())
            text += QStringLiteral("  (%1)\n").arg(section.Terms);
        // Rows read "figure: value", indented two spaces; a row's meaning goes on its own line
        // beneath, indented six.
        for (const TRow& row : section.Rows) {
            text += QStringLiteral("  %1: %2\n").arg(row.Figure, PlainValue(row));
            if (!row.Meaning.isEmpty())
                text += QStringLiteral("      %1\n").arg(row.Meaning);
        }
        for (const QString& note : section.Notes)
            text += QStringLiteral("  %1\n").arg(note);
    }
    return text;
}

QString TNetworkReport::Html() const
{
    // Every piece of text from the report is escaped before it goes into the page, the title
    // included, since a caption or a circle's name may hold '<' or '&'.
    const QString heading = Heading(*this).toHtmlEscaped();
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                       "<style>\nbody { font-family: sans-serif; margin: 2em; }\n"
                       "table { border-collapse: collapse; }\n"
                       "td { padding: 0.15em 1.5em 0.15em 0; vertical-align: top; }\n"
                       "p.about { margin: 0.3em 0; }\n"
                       "p.terms, span.meaning { color: #555; }\n"
                       "p.note { color: #555; margin: 0.3em 0; }\n</style>\n</head>\n<body>\n<h1>%1</h1>\n")
            .arg(heading);
    for (const TSection& section : Sections(*this, &HumanNumber)) {
        // The page's own heading is h1, so a section of level 1 becomes h2 and one of level 2
        // becomes h3.
        html += QStringLiteral("<h%1>%2</h%1>\n").arg(section.Level + 1).arg(section.Title.toHtmlEscaped());
        if (!section.About.isEmpty())
            html += QStringLiteral("<p class=\"about\">%1</p>\n").arg(section.About.toHtmlEscaped());
        if (!section.Terms.isEmpty())
            html += QStringLiteral("<p class=\"terms\"><small>%1</small></p>\n").arg(section.Terms.toHtmlEscaped());
        if (!section.Rows.isEmpty()) {
            html += QStringLiteral("<table>\n");
            for (const TRow& row : section.Rows) {
                QString figure = row.Figure.toHtmlEscaped();
                // The rename and "and N more" hrefs are the report's own link strings, which
                // CircleToRename and PersonsOfLink take apart again.
                if (!row.RenameLink.isEmpty())
                    figure += QStringLiteral(" <small><a href=\"%1\">rename</a></small>").arg(row.RenameLink);
                QString value = row.Value.toHtmlEscaped();
                if (row.More > 0)
                    value += QStringLiteral(" <a href=\"%1\">%2</a>").arg(row.MoreLink, MoreText(row.More));
                if (!row.Meaning.isEmpty())
                    value += QStringLiteral("<br><small><span class=\"meaning\">%1</span></small>")
                                 .arg(row.Meaning.toHtmlEscaped());
                html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n").arg(figure, value);
            }
            html += QStringLiteral("</table>\n");
        }
        for (const QString& note : section.Notes)
            html += QStringLiteral("<p class=\"note\">%1</p>\n").arg(note.toHtmlEscaped());
    }
    return html + QStringLiteral("</body>\n</html>\n");
}

// One row per figure under a four-column header. A section's About becomes a row of its own, with
// the figure About and the section's Terms in the meaning column, and each note a row with the
// figure Note and no meaning. Numbers use the data form, so a comma inside a field is never a
// decimal point.
QByteArray TNetworkReport::Csv() const
{
    QString csv = CsvLine({QStringLiteral("section"), QStringLiteral("figure"), QStringLiteral("value"),
                           QStringLiteral("meaning")});
    for (const TSection& section : Sections(*this, &DataNumber)) {
        if (!section.About.isEmpty())
            csv += CsvLine({section.Title, QStringLiteral("About"), section.About, section.Terms});
        for (const TRow& row : section.Rows)
            csv += CsvLine({section.Title, row.Figure, PlainValue(row), row.Meaning});
        for (const QString& note : section.Notes)
            csv += CsvLine({section.Title, QStringLiteral("Note"), note, QString()});
    }
    return csv.toUtf8();
}

QByteArray TNetworkReport::Json() const
{
    // Each entry of a top list: the person's keys from JsonPerson plus its Value.
    const auto person = [this](const TPersonValue& entry) {
        QJsonObject object = JsonPerson(FGraph, entry.Person);
        object.insert("Value", entry.Value);
        return object;
    };
    QJsonArray types;
    for (const TAnalysisGraph::TLinkType& type : FGraph.LinkTypes)
        types.append(QJsonObject{{"Name", type.Name}, {"Count", type.Count}, {"Shown", type.Shown}});
    // Every undefined figure goes through JsonNumber and becomes null; counts go in as they are.
    const QJsonObject network{{"Persons", FGraph.PersonCount()},
                              {"HiddenPersons", FGraph.HiddenPersons},
                              {"Links", FGraph.AllLinks},
                              {"ShownLinks", FGraph.ShownLinks},
                              {"DirectedLinks", FGraph.DirectedLinks},
                              {"SelfLoops", FGraph.SelfLoops},
                              {"ParallelLinks", FGraph.ParallelLinks},
                              {"LinkTypes", types},
                              {"Ties", int(FGraph.Ties.size())},
                              {"Density", JsonNumber(Density)},
                              {"Components", JsonArray(Components)},
                              {"Isolated", Isolated},
                              {"AverageDegree", JsonNumber(AverageDegree)},
                              {"AverageStrength", JsonNumber(AverageStrength)},
                              {"Transitivity", JsonNumber(Transitivity)},
                              {"Diameter", JsonNumber(Diameter)},
                              {"AverageDistance", JsonNumber(AverageDistance)}};
    // Only the count, sizes and modularity of the whole network's circles; their members are not
    // written.
    const QJsonObject circles{{"Count", FCircles.Count()},
                              {"Sizes", JsonArray(FCircles.Sizes)},
                              {"Modularity", JsonNumber(FCircles.Modularity)}};
    QJsonValue ego;
    // Without an ego the Ego key is null, not an empty object.
    if (FEgo) {
        QJsonObject own = JsonPerson(FGraph, FEgo->Person);
        // The ego's figures in this fixed order, added to the ego's person keys; NaN figures
        // become null like those of the network.
        for (auto [key, value] : std::initializer_list<std::pair<const char*, QJsonValue>>{
                 {"Alters", FEgo->Alters},
                 {"AlterDensity", JsonNumber(FEgo->AlterDensity)},
                 {"AlterComponents", JsonArray(FEgo->AlterComponents)},
                 {"EffectiveSize", JsonNumber(FEgo->EffectiveSize)},
                 {"Efficiency", JsonNumber(FEgo->Efficiency)},
                 {"Constraint", JsonNumber(FEgo->Constraint)},
                 {"MeanStrength", JsonNumber(FEgo->MeanStrength)},
                 {"Attribute", FEgo->Attribute},
                 {"EgoValue", FEgo->EgoValue},
                 {"Internal", FEgo->Internal},
                 {"External", FEgo->External},
                 {"WithoutValue", FEgo->WithoutValue},
                 {"EIIndex", JsonNumber(FEgo->EIIndex)}})
            own.insert(QLatin1String(key), value);
        // The own network adds its keys to the same object, so they sit beside the figures and not
        // under a key of their own.
        AddOwnNetwork(FGraph, FEgo->Own, own);
        own.insert("AtCentre", FEgo->AtCentre);
        ego = own;
    }
    QJsonArray betweenness;
    for (const TPersonValue& entry : TopBetweenness)
        betweenness.append(person(entry));
    QJsonArray degree;
    for (const TPersonValue& entry : TopDegree)
        degree.append(person(entry));
    const QJsonObject report{{"Title", Title},
                             {"Owner", FGraph.Owner >= 0 ? QJsonValue(JsonPerson(FGraph, FGraph.Owner)) : QJsonValue()},
                             {"Network", network},
                             {"Circles", circles},
                             {"Ego", ego},
                             {"TopBetweenness", betweenness},
                             {"TopDegree", degree},
                             {"Notes", QJsonArray::fromStringList(Notes())}};
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}
