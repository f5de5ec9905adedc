// The renderings of the summary report: text, HTML, CSV and JSON.
#include "analysis/TNetworkReport.h"

#include "exchange/CsvFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// How many component sizes and circles the report lists before it sums up the rest.
constexpr int kListed = 10;
// How many members of a circle it names.
constexpr int kNamed = 5;

QString HumanNumber(double value)
{
    return TNetworkMeasures::DecimalText(value, 3).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

QString DataNumber(double value)
{
    return TNetworkMeasures::DecimalText(value, 6);
}

QString Count(int value)
{
    return QString::number(value);
}

QString Persons(int count)
{
    return count == 1 ? QStringLiteral("1 person") : QStringLiteral("%1 persons").arg(count);
}

QString Links(int count)
{
    return count == 1 ? QStringLiteral("1 link") : QStringLiteral("%1 links").arg(count);
}

QString Sizes(const std::vector<int>& sizes)
{
    QStringList listed;
    for (size_t i = 0; i < sizes.size() && i < size_t(kListed); ++i)
        listed.append(QString::number(sizes[i]));
    if (sizes.size() > size_t(kListed))
        listed.append(QStringLiteral("..."));
    return listed.join(QStringLiteral(", "));
}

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

struct TRow
{
    QString Figure;
    QString Value;
};

struct TSection
{
    QString Title;
    QList<TRow> Rows;
    QStringList Notes;
};

// How the text, HTML and CSV forms write a number.
using TNumberText = QString (*)(double value);

const QString kNoLinks = QStringLiteral("none: there are no links");

QString Heading(const TNetworkReport& report)
{
    return report.Title.isEmpty() ? QStringLiteral("Summary of the network")
                                  : QStringLiteral("Summary of the network \"%1\"").arg(report.Title);
}

// A figure, or the words that say why there is none.
QString Figure(TNumberText number, double value, const QString& otherwise)
{
    return std::isfinite(value) ? number(value) : otherwise;
}

TSection NetworkSection(const TNetworkReport& report, TNumberText number)
{
    const TAnalysisGraph& graph = report.Graph();
    const int ties = int(graph.Ties.size());
    TSection network{QStringLiteral("The network"), {{QStringLiteral("Persons"), Count(graph.PersonCount())}}, {}};
    if (graph.PersonCount() == 0) {
        network.Notes.append(QStringLiteral("The network has no persons."));
        return network;
    }
    network.Rows.append({QStringLiteral("Links"), Count(graph.AllLinks)});
    network.Rows.append({QStringLiteral("Links shown"), Count(graph.ShownLinks)});
    for (const TAnalysisGraph::TLinkType& type : graph.LinkTypes) {
        const QString name =
            type.Shown ? QStringLiteral("Links of type \"%1\"") : QStringLiteral("Links of the hidden type \"%1\"");
        network.Rows.append({name.arg(type.Name), Count(type.Count)});
    }
    network.Rows +=
        {{QStringLiteral("Pairs of persons linked"), Count(ties)},
         {QStringLiteral("Density"), Figure(number, report.Density, QStringLiteral("not defined for one person"))},
         {QStringLiteral("Connected components"), Count(int(report.Components.size()))},
         {QStringLiteral("Sizes of the components"), Sizes(report.Components)},
         {QStringLiteral("Persons without links"), Count(report.Isolated)},
         {QStringLiteral("Average number of persons linked to a person"),
          Figure(number, report.AverageDegree, kNoLinks)},
         {QStringLiteral("Average strength of a link"), Figure(number, report.AverageStrength, kNoLinks)},
         {QStringLiteral("Clustering (transitivity)"), Figure(number, report.Transitivity, kNoLinks)},
         {QStringLiteral("Diameter of the largest component"), Figure(number, report.Diameter, kNoLinks)},
         {QStringLiteral("Average distance in the largest component"),
          Figure(number, report.AverageDistance, kNoLinks)}};
    if (ties == 0)
        network.Notes.append(QStringLiteral("No two persons are linked: every person stands alone."));
    if (graph.ParallelLinks > 0)
        network.Notes.append(QStringLiteral("Counted once: %1 between persons already linked; a pair of persons is "
                                            "as strong as its strongest link.")
                                 .arg(Links(graph.ParallelLinks)));
    if (graph.SelfLoops > 0)
        network.Notes.append(QStringLiteral("Left out: %1 from a person to itself.").arg(Links(graph.SelfLoops)));
    if (graph.DirectedLinks > 0)
        network.Notes.append(QStringLiteral("Taken without their direction: %1.").arg(Links(graph.DirectedLinks)));
    if (graph.AllLinks > graph.ShownLinks)
        network.Notes.append(
            QStringLiteral("Left out: %1 of hidden link types.").arg(Links(graph.AllLinks - graph.ShownLinks)));
    if (graph.HiddenPersons > 0)
        network.Notes.append(QStringLiteral("Counted, though not shown on the graph (filtered out or in a collapsed "
                                            "group): %1.")
                                 .arg(Persons(graph.HiddenPersons)));
    if (ties > 0 && !graph.HasStrengths())
        network.Notes.append(QStringLiteral("No link has a strength above 0, so every link weighs the same."));
    return network;
}

TSection CirclesSection(const TNetworkReport& report, TNumberText number)
{
    const TCircles& found = report.Circles();
    TSection circles{QStringLiteral("Circles found"), {{QStringLiteral("Circles"), Count(found.Count())}}, {}};
    if (found.Count() == 0) {
        circles.Notes.append(QStringLiteral("Without links there are no circles."));
        return circles;
    }
    circles.Rows.append({QStringLiteral("Modularity"), Figure(number, found.Modularity, kNoLinks)});
    for (int c = 1; c <= std::min(found.Count(), kListed); ++c) {
        const int size = found.Sizes[size_t(c - 1)];
        QStringList names;
        for (size_t i = 0; i < found.Circle.size() && names.size() < kNamed; ++i) {
            if (found.Circle[i] == c)
                names.append(report.Graph().Captions[qsizetype(i)]);
        }
        QString members = Persons(size) + QStringLiteral(": ") + names.join(QStringLiteral(", "));
        if (size > kNamed)
            members += QStringLiteral(" and %1 more").arg(size - kNamed);
        circles.Rows.append({QStringLiteral("Circle %1").arg(c), members});
    }
    if (found.Count() > kListed)
        circles.Rows.append(
            {QStringLiteral("Smaller circles"),
             QStringLiteral("%1 more, of at most %2").arg(found.Count() - kListed).arg(Persons(found.Sizes[kListed]))});
    if (report.Isolated > 0)
        circles.Notes.append(QStringLiteral("Persons without links are in no circle."));
    return circles;
}

TSection EgoSection(const TNetworkReport& report, const TNetworkReport::TEgo& ego, TNumberText number)
{
    const QString name = report.Graph().Captions[ego.Person];
    TSection part{QStringLiteral("The network of %1").arg(name),
                  {{QStringLiteral("Alters (persons linked to %1)").arg(name), Count(ego.Alters)}},
                  {}};
    if (ego.Alters == 0) {
        part.Notes.append(QStringLiteral("%1 has no links, so there are no alters to describe.").arg(name));
    } else {
        part.Rows +=
            {{QStringLiteral("Density among the alters, without %1").arg(name),
              Figure(number, ego.AlterDensity, QStringLiteral("not defined for one alter"))},
             {QStringLiteral("Components among the alters, without %1").arg(name),
              Count(int(ego.AlterComponents.size()))},
             {QStringLiteral("Sizes of those components"), Sizes(ego.AlterComponents)},
             {QStringLiteral("Effective size"), number(ego.EffectiveSize)},
             {QStringLiteral("Efficiency"), number(ego.Efficiency)},
             {QStringLiteral("Constraint"),
              Figure(number, ego.Constraint, QStringLiteral("not defined: no link of %1 has a strength").arg(name))},
             {QStringLiteral("Mean strength of the links of %1").arg(name), number(ego.MeanStrength)}};
    }
    if (ego.Attribute.isEmpty())
        return part;
    const QString notDefined = ego.EgoValue.isEmpty() ? QStringLiteral("not defined: %1 has no value").arg(name)
                                                      : QStringLiteral("not defined: no alter has a value");
    part.Rows.append(
        {QStringLiteral("E-I index of \"%1\"").arg(ego.Attribute), Figure(number, ego.EIIndex, notDefined)});
    if (!ego.EgoValue.isEmpty())
        part.Rows += {{QStringLiteral("Alters with the value \"%1\"").arg(ego.EgoValue), Count(ego.Internal)},
                      {QStringLiteral("Alters with another value"), Count(ego.External)},
                      {QStringLiteral("Alters without a value"), Count(ego.WithoutValue)}};
    return part;
}

TSection TopSection(const TNetworkReport& report, const QString& title,
                    const std::vector<TNetworkReport::TPersonValue>& values, const QString& nobody, TNumberText number)
{
    TSection list{title, {}, {}};
    for (const TNetworkReport::TPersonValue& entry : values)
        list.Rows.append({report.Graph().Captions[entry.Person], number(entry.Value)});
    if (values.empty())
        list.Notes.append(nobody);
    return list;
}

// The sections that the text, HTML and CSV forms show.
QList<TSection> Sections(const TNetworkReport& report, TNumberText number)
{
    QList<TSection> sections{NetworkSection(report, number)};
    if (report.Graph().PersonCount() == 0)
        return sections;
    sections.append(CirclesSection(report, number));
    if (report.Ego())
        sections.append(EgoSection(report, *report.Ego(), number));
    sections.append(TopSection(report, QStringLiteral("Who connects your circles (highest betweenness)"),
                               report.TopBetweenness,
                               QStringLiteral("Nobody lies on the shortest connection between two others."), number));
    sections.append(TopSection(report, QStringLiteral("Most links (highest degree)"), report.TopDegree,
                               QStringLiteral("Nobody has links."), number));
    return sections;
}

} // namespace

QStringList TNetworkReport::Notes() const
{
    QStringList notes;
    for (const TSection& section : Sections(*this, &DataNumber))
        notes += section.Notes;
    return notes;
}

QString TNetworkReport::Text() const
{
    QString text = Heading(*this) + QStringLiteral("\n");
    for (const TSection& section : Sections(*this, &HumanNumber)) {
        text += QStringLiteral("\n") + section.Title + QStringLiteral("\n");
        for (const TRow& row : section.Rows)
            text += QStringLiteral("  %1: %2\n").arg(row.Figure, row.Value);
        for (const QString& note : section.Notes)
            text += QStringLiteral("  %1\n").arg(note);
    }
    return text;
}

QString TNetworkReport::Html() const
{
    const QString heading = Heading(*this).toHtmlEscaped();
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                       "<style>\nbody { font-family: sans-serif; margin: 2em; }\n"
                       "table { border-collapse: collapse; }\n"
                       "td { padding: 0.15em 1.5em 0.15em 0; vertical-align: top; }\n"
                       "p.note { color: #555; margin: 0.3em 0; }\n</style>\n</head>\n<body>\n<h1>%1</h1>\n")
            .arg(heading);
    for (const TSection& section : Sections(*this, &HumanNumber)) {
        html += QStringLiteral("<h2>%1</h2>\n").arg(section.Title.toHtmlEscaped());
        if (!section.Rows.isEmpty()) {
            html += QStringLiteral("<table>\n");
            for (const TRow& row : section.Rows)
                html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n")
                            .arg(row.Figure.toHtmlEscaped(), row.Value.toHtmlEscaped());
            html += QStringLiteral("</table>\n");
        }
        for (const QString& note : section.Notes)
            html += QStringLiteral("<p class=\"note\">%1</p>\n").arg(note.toHtmlEscaped());
    }
    return html + QStringLiteral("</body>\n</html>\n");
}

QByteArray TNetworkReport::Csv() const
{
    QString csv = CsvLine({QStringLiteral("section"), QStringLiteral("figure"), QStringLiteral("value")});
    for (const TSection& section : Sections(*this, &DataNumber)) {
        for (const TRow& row : section.Rows)
            csv += CsvLine({section.Title, row.Figure, row.Value});
        for (const QString& note : section.Notes)
            csv += CsvLine({section.Title, QStringLiteral("Note"), note});
    }
    return csv.toUtf8();
}

QByteArray TNetworkReport::Json() const
{
    const auto person = [this](const TPersonValue& entry) {
        return QJsonObject{
            {"ID", FGraph.PersonIDs[entry.Person]}, {"Caption", FGraph.Captions[entry.Person]}, {"Value", entry.Value}};
    };
    QJsonArray types;
    for (const TAnalysisGraph::TLinkType& type : FGraph.LinkTypes)
        types.append(QJsonObject{{"Name", type.Name}, {"Count", type.Count}, {"Shown", type.Shown}});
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
    const QJsonObject circles{{"Count", FCircles.Count()},
                              {"Sizes", JsonArray(FCircles.Sizes)},
                              {"Modularity", JsonNumber(FCircles.Modularity)}};
    QJsonValue ego;
    if (FEgo) {
        ego = QJsonObject{{"ID", FGraph.PersonIDs[FEgo->Person]},
                          {"Caption", FGraph.Captions[FEgo->Person]},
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
                          {"EIIndex", JsonNumber(FEgo->EIIndex)}};
    }
    QJsonArray betweenness;
    for (const TPersonValue& entry : TopBetweenness)
        betweenness.append(person(entry));
    QJsonArray degree;
    for (const TPersonValue& entry : TopDegree)
        degree.append(person(entry));
    const QJsonObject report{{"Title", Title},
                             {"Network", network},
                             {"Circles", circles},
                             {"Ego", ego},
                             {"TopBetweenness", betweenness},
                             {"TopDegree", degree},
                             {"Notes", QJsonArray::fromStringList(Notes())}};
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}
