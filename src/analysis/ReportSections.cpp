/*
 * Turns a TNetworkReport into the sections of the report the user reads. When the report has an
 * ego, four sections speak about that person (addressed as "you" when the ego is the owner):
 * circles, bridges, ties at risk and figures; with persons but no ego a single note asks the user
 * to choose one. The part for everybody follows, cut short after the network figures when there
 * are no persons. Rows that name persons name only the first few in a large network and carry a
 * link of kSelectLink plus a key, which PersonsOfList turns back into the full list, so keys built
 * here and parsed there must stay in step. Figures that come out NaN or infinite are replaced by
 * words that say why.
 */
#include "analysis/ReportSections.h"

#include "analysis/TNetworkReport.h"
#include "looks/AttributeCaptions.h"

#include <algorithm>
#include <cmath>

namespace ReportSections {
namespace {

// How many component sizes and circles of the whole network the report lists before it sums up
// the rest, and how many members of such a circle it names.
constexpr int kListed = 10;
// kNamed is used only by CirclesSection; the ego's lists follow kNameAll and kNameFirst instead.
constexpr int kNamed = 5;
// The lists of the ego's part name everybody in a network of up to kNameAll persons; in a larger
// one the first kNameFirst, the rest behind a link that selects them all.
constexpr int kNameAll = 200;
// Example: in a network of 250 persons a list of 40 shows 30 names and points to the other 10
// through its link; with 200 persons or fewer all 40 are named.
constexpr int kNameFirst = 30;

QString Count(int value)
{
    return QString::number(value);
}

// Only exactly 1 takes the singular, so 0 reads "0 persons".
QString Persons(int count)
{
    return count == 1 ? QStringLiteral("1 person") : QStringLiteral("%1 persons").arg(count);
}

QString Links(int count)
{
    return count == 1 ? QStringLiteral("1 link") : QStringLiteral("%1 links").arg(count);
}

// Wraps the text in typographic double quotes.
QString Quoted(const QString& text)
{
    return QStringLiteral("\u201c%1\u201d").arg(text);
}

// "a", "a and b", "a, b and c"
QString Listing(const QStringList& items)
{
    // An empty list gives an empty string and one item stands alone; for {"a", "b", "c"} the first
    // two are joined by commas and the last is added with " and ", giving "a, b and c".
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

// How many groups there are and how many persons each holds: "3 (10, 6 and 1 persons)".
QString Groups(const std::vector<int>& sizes)
{
    // Zero or one group prints the bare count without sizes. Past kListed groups, the first ten
    // sizes are joined by commas and end in ", ..." instead of "and"; sizes appear in the order
    // the caller gives them.
    if (sizes.size() < 2)
        return QString::number(sizes.size());
    QStringList listed;
    for (size_t i = 0; i < sizes.size() && i < size_t(kListed); ++i)
        listed.append(QString::number(sizes[i]));
    const QString persons = sizes.size() > size_t(kListed) ? listed.join(QStringLiteral(", ")) + QStringLiteral(", ...")
                                                           : Listing(listed);
    return QStringLiteral("%1 (%2 persons)").arg(sizes.size()).arg(persons);
}

// Shared by every figure of the whole network that cannot exist without a link.
const QString kNoLinks = QStringLiteral("none: there are no links");

// A figure, or the words that say why there is none.
QString Figure(TNumberText number, double value, const QString& otherwise)
{
    // A value that is NaN or infinite stands for a figure that is not defined, so the words are
    // shown in its place and number is never asked to format it.
    return std::isfinite(value) ? number(value) : otherwise;
}

QString Capital(QString text)
{
    // The check keeps an empty string from being indexed; only the first character changes.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// Whom the ego's part speaks to: the owner as "you", anybody else by name.
struct TVoice
{
    // Members are initialised in declaration order, so Name may use Second and Whose may use both;
    // reordering the fields would read them before they are set.
    explicit TVoice(const TNetworkReport& report)
        : Second(report.Ego()->Person == report.Graph().Owner)
        , Name(Second ? QStringLiteral("you") : report.Graph().Captions[report.Ego()->Person])
        , Whose(Second ? QStringLiteral("your") : Name + QStringLiteral("'s"))
    {
    }
    // Matches the verb to the subject: "you have" for the owner, "Ann has" for anybody else.
    QString Has() const { return Second ? QStringLiteral("have") : QStringLiteral("has"); }

    bool Second;
    QString Name;
    QString Whose;
};

// A row naming persons: all of them in a network of up to kNameAll persons, else the first
// kNameFirst and a link to the rest.
TRow Named(const TNetworkReport& report, const QString& figure, const std::vector<int>& persons, const QString& key,
           const QString& prefix = QString())
{
    // The cut depends on the size of the whole network, not on the length of this list.
    const auto named = report.Graph().PersonCount() <= kNameAll ? persons.size()
                                                                : std::min(persons.size(), size_t(kNameFirst));
    QStringList names;
    for (size_t i = 0; i < named; ++i)
        names.append(report.Graph().Captions[persons[i]]);
    TRow row(figure, prefix + names.join(QStringLiteral(", ")));
    // More counts the persons left unnamed; a link is added only when some are, and its key must
    // be one PersonsOfList knows.
    row.More = int(persons.size() - named);
    if (row.More > 0)
        row.MoreLink = kSelectLink + key;
    return row;
}

// One row per circle of the ego, each keyed "circle/<index>" for selecting and carrying a rename
// link with the same index. Its meaning collects why the circle bears its name: a hand-given name,
// the prevailing link type, the prevailing attribute value.
TSection CirclesOfEgo(const TNetworkReport& report, const TVoice& voice)
{
    const TOwnNetwork& own = report.Ego()->Own;
    TSection part{Capital(voice.Whose) + QStringLiteral(" circles"),
                  QStringLiteral("The groups among %1 contacts who know each other, without %2, each named by "
                                 "what its members share most: the kind of link that joins them, then a value most "
                                 "of them have.")
                      .arg(voice.Whose, voice.Name),
                  QStringLiteral("Leiden communities of the alters, the ego left out; named by the majority link "
                                 "type and attribute value that no other circle shares."),
                  {},
                  {},
                  1};
    for (size_t c = 0; c < own.Circles.size(); ++c) {
        const TOwnNetwork::TCircle& circle = own.Circles[c];
        TRow row = Named(report, circle.Name, circle.Members, QStringLiteral("circle/%1").arg(c),
                         Persons(int(circle.Members.size())) + QStringLiteral(": "));
        row.RenameLink = kRenameLink + QString::number(c);
        QStringList why;
        if (circle.Renamed)
            why.append(QStringLiteral("Named so by hand; found as %1.").arg(Quoted(circle.FoundName)));
        if (!circle.LinkType.isEmpty())
            why.append(QStringLiteral("Most links among them are %1 links.").arg(Quoted(circle.LinkType)));
        if (!circle.Value.isEmpty())
            why.append(
                QStringLiteral("Most of them have %1 as %2.").arg(Quoted(circle.Value), Quoted(AttributeCaption(circle.Attribute))));
        // The fallback keeps the meaning of a row from ever being empty.
        if (why.isEmpty())
            why.append(QStringLiteral("Nothing its members share sets it apart from the other circles."));
        row.Meaning = why.join(QLatin1Char(' '));
        part.Rows.append(row);
    }
    if (!own.Unplaced.empty()) {
        TRow row = Named(report, QStringLiteral("In no circle"), own.Unplaced, QStringLiteral("unplaced"));
        row.Meaning = QStringLiteral("Contacts linked to none of the other contacts.");
        part.Rows.append(row);
    }
    // An ego without contacts is reported first; the note about missing circles applies only when
    // there are contacts but none of them are linked to each other.
    if (own.Contacts.empty())
        part.Notes.append(
            QStringLiteral("%1 %2 no links, so there are no circles.").arg(Capital(voice.Name), voice.Has()));
    else if (own.Circles.empty())
        part.Notes.append(QStringLiteral("No two of %1 contacts are linked to each other, so they form no circles.")
                              .arg(voice.Whose));
    return part;
}

// One row per bridge, listing the circles it joins and, per circle, the persons it is linked to
// there.
TSection Bridges(const TNetworkReport& report, const TVoice& voice)
{
    const TOwnNetwork& own = report.Ego()->Own;
    const TAnalysisGraph& graph = report.Graph();
    TSection part{QStringLiteral("Who bridges %1 circles").arg(voice.Whose),
                  QStringLiteral("The persons besides %1 who join two or more of %2 circles: without them those "
                                 "circles would be further apart, so they matter more than their number of links "
                                 "shows; the most needed first.")
                      .arg(voice.Name, voice.Whose),
                  QStringLiteral("Brokers; ordered by the pairs of alters whose every shortest path (the ego left "
                                 "out) runs through them."),
                  {},
                  {},
                  1};
    for (const TOwnNetwork::TBridge& bridge : own.Bridges) {
        QStringList circles;
        for (const int circle : bridge.Circles)
            circles.append(Quoted(own.Circles[size_t(circle)].Name));
        QStringList links;
        // The inner loop consumes a run of entries with the same circle, so only adjacent entries
        // are grouped. Example: Links {(a,0),(b,0),(c,1)} reads "a and b in “X”; c in “Y”".
        for (size_t i = 0; i < bridge.Links.size();) {
            const int circle = bridge.Links[i].second;
            QStringList names;
            for (; i < bridge.Links.size() && bridge.Links[i].second == circle; ++i)
                names.append(graph.Captions[bridge.Links[i].first]);
            links.append(QStringLiteral("%1 in %2").arg(Listing(names), Quoted(own.Circles[size_t(circle)].Name)));
        }
        TRow row(graph.Captions[bridge.Person],
                 QStringLiteral("joins %1: linked to %2").arg(Listing(circles), links.join(QStringLiteral("; "))));
        // Pairs is an int, so it goes in through its own arg call between the two string
        // arguments.
        row.Meaning = bridge.Pairs == 1
                          ? QStringLiteral("Without %1, 1 pair of %2 contacts would be further apart.")
                                .arg(graph.Captions[bridge.Person], voice.Whose)
                          : QStringLiteral("Without %1, %2 pairs of %3 contacts would be further apart.")
                                .arg(graph.Captions[bridge.Person])
                                .arg(bridge.Pairs)
                                .arg(voice.Whose);
        part.Rows.append(row);
    }
    // With a single circle or none there is nothing to bridge, so this note replaces the one about
    // missing bridges.
    if (own.Circles.size() < 2)
        part.Notes.append(QStringLiteral("With fewer than two circles there is nothing to bridge."));
    else if (own.Bridges.empty())
        part.Notes.append(QStringLiteral("Nobody but %1 keeps %2 circles closer together: they meet only through %1, "
                                         "or by many ways at once.")
                              .arg(voice.Name, voice.Whose));
    return part;
}

TSection TiesAtRisk(const TNetworkReport& report, const TVoice& voice)
{
    const TOwnNetwork& own = report.Ego()->Own;
    const TAnalysisGraph& graph = report.Graph();
    // The weak threshold is printed to three decimals and used both in the description and in the
    // meaning of the only-weak row.
    const QString weak = TNetworkMeasures::DecimalText(TOwnNetwork::WeakBelow, 3);
    TSection part{QStringLiteral("Ties at risk"),
                  QStringLiteral("The persons %1 could lose touch with: contacts linked to nobody else in the "
                                 "network, contacts whose links are all weak (strength below %2), and persons "
                                 "reached through one other person only.")
                      .arg(voice.Name, weak),
                  QStringLiteral("Pendant alters, weak ties, and persons behind a dominator of the ego."),
                  {},
                  {},
                  1};
    // Empty lists add no row; each key here has a matching case in PersonsOfList.
    const auto add = [&](const QString& figure, const std::vector<int>& persons, const QString& key,
                         const QString& meaning) {
        if (persons.empty())
            return;
        TRow row = Named(report, figure, persons, key);
        row.Meaning = meaning;
        part.Rows.append(row);
    };
    add(QStringLiteral("Linked only to %1, weakly").arg(voice.Name), own.OnlyEgoWeak, QStringLiteral("only-ego-weak"),
        QStringLiteral("Contacts linked to nobody else, by a weak link: the first to drift away."));
    add(QStringLiteral("Linked only to %1").arg(voice.Name), own.OnlyEgo, QStringLiteral("only-ego"),
        QStringLiteral("Contacts linked to nobody else: %1 %2 their only tie to the network.")
            .arg(voice.Name, voice.Second ? QStringLiteral("are") : QStringLiteral("is")));
    add(QStringLiteral("Only weak links"), own.OnlyWeak, QStringLiteral("only-weak"),
        QStringLiteral("Contacts whose links are all weaker than %1.").arg(weak));
    // One row per person who alone leads to others, keyed "through/<index>" into ThroughOne.
    for (size_t i = 0; i < own.ThroughOne.size(); ++i) {
        const QString through = graph.Captions[own.ThroughOne[i].Through];
        add(QStringLiteral("Only through %1").arg(through), own.ThroughOne[i].Persons,
            QStringLiteral("through/%1").arg(i),
            QStringLiteral("Not linked to %1; every way to them runs through %2.").arg(voice.Name, through));
    }
    // The first note is added only when no list had anyone; the strength note is independent of it
    // and needs at least one tie.
    if (part.Rows.isEmpty())
        part.Notes.append(QStringLiteral("Nobody: every contact is linked to others too, and everybody further out "
                                         "is reached by more than one way."));
    if (!graph.Ties.empty() && !graph.HasStrengths())
        part.Notes.append(QStringLiteral("No link has a strength, so no link counts as weak."));
    return part;
}

// The ego's own figures. Ratios about contacts are given only when the ego has at least one;
// otherwise a note says why.
TSection Numbers(const TNetworkReport& report, const TVoice& voice, TNumberText number)
{
    const TNetworkReport::TEgo& ego = *report.Ego();
    const TAnalysisGraph& graph = report.Graph();
    TSection part{QStringLiteral("%1 network in numbers").arg(Capital(voice.Whose)),
                  QStringLiteral("%1 own network at a glance, each figure with what it means.")
                      .arg(Capital(voice.Whose)),
                  QStringLiteral("Alters (degree); density and components among the alters; effective size and "
                                 "efficiency; Burt's constraint; E-I index; diameter and average distance."),
                  {},
                  {},
                  1};
    const auto row = [&](const QString& figure, const QString& value, const QString& meaning) {
        part.Rows.append(TRow(figure, value, meaning));
    };
    // std::max keeps "other persons" at 0 rather than -1 when the network is empty.
    row(QStringLiteral("Contacts"),
        QStringLiteral("%1 of the %2 other persons").arg(ego.Alters).arg(std::max(0, graph.PersonCount() - 1)),
        QStringLiteral("The persons linked to %1 directly.").arg(voice.Name));
    if (ego.Own.Unreached > 0)
        row(QStringLiteral("Out of reach"), Persons(ego.Own.Unreached),
            QStringLiteral("Persons not linked to %1, not even through others.").arg(voice.Name));
    if (ego.Alters == 0) {
        part.Notes.append(QStringLiteral("%1 %2 no links, so there are no contacts to describe.")
                              .arg(Capital(voice.Name), voice.Has()));
    } else {
        row(QStringLiteral("How closely the contacts know each other"),
            Figure(number, ego.AlterDensity, QStringLiteral("not defined for one contact")),
            QStringLiteral("The share of the pairs of %1 contacts who are linked themselves, from 0 (none) to 1 "
                           "(all).")
                .arg(voice.Whose));
        row(QStringLiteral("Separate groups among the contacts"), Groups(ego.AlterComponents),
            QStringLiteral("Groups of contacts with no link between them except through %1.").arg(voice.Name));
        row(QStringLiteral("Contacts who bring something new"),
            QStringLiteral("%1 of %2 (efficiency %3)")
                .arg(number(ego.EffectiveSize))
                .arg(ego.Alters)
                .arg(number(ego.Efficiency)),
            QStringLiteral("The contacts less their overlap: one who knows many of the others counts for less, "
                           "so the nearer to the number of contacts, the less they repeat each other."));
        row(QStringLiteral("Links into one group"),
            Figure(number, ego.Constraint,
                   QStringLiteral("not defined: no link of %1 has a strength").arg(graph.Captions[ego.Person])),
            QStringLiteral("From about 0 to 1: low when %1 contacts belong to groups that only %2 link%3, high "
                           "when they all know each other.")
                .arg(voice.Whose, voice.Name, voice.Second ? QString() : QStringLiteral("s")));
        row(QStringLiteral("Average strength of %1 links").arg(voice.Whose), number(ego.MeanStrength),
            QStringLiteral("From 0 (weakest) to 1 (strongest)."));
    }
    if (!ego.Attribute.isEmpty()) {
        const QString name = graph.Captions[ego.Person];
        // The E-I index lacks a value either because the ego has none or because no contact has
        // one; the first case is tested first.
        const QString notDefined = ego.EgoValue.isEmpty() ? QStringLiteral("not defined: %1 has no value").arg(name)
                                                          : QStringLiteral("not defined: no contact has a value");
        const QString meaning =
            ego.EgoValue.isEmpty()
                ? QStringLiteral("From -1, every contact shares %1 value, to +1, none does.").arg(voice.Whose)
                : QStringLiteral("From -1, every contact shares %1 value %2, to +1, none does: %3 %4 it, %5 another "
                                 "value, %6 none.")
                      .arg(voice.Whose, Quoted(ego.EgoValue))
                      .arg(ego.Internal)
                      .arg(ego.Internal == 1 ? QStringLiteral("has") : QStringLiteral("have"))
                      .arg(ego.External)
                      .arg(ego.WithoutValue);
        row(QStringLiteral("Mix by %1 (E-I index)").arg(Quoted(ego.Attribute)), Figure(number, ego.EIIndex, notDefined),
            meaning);
    }
    // Around a person at the centre of everything, the distances of the network say nothing new.
    if (!ego.AtCentre && std::isfinite(report.Diameter)) {
        row(QStringLiteral("Most steps between two persons"), number(report.Diameter),
            QStringLiteral("In the largest part of the network whose persons are all linked, directly or through "
                           "others."));
        row(QStringLiteral("Average steps between two persons"), number(report.AverageDistance),
            QStringLiteral("The same part, on average."));
    }
    return part;
}

// Today's figures of the whole network; the distances only when no ego has them.
TSection NetworkSection(const TNetworkReport& report, TNumberText number)
{
    // The Persons row is always present; an empty network gets only a note and none of the other
    // rows.
    const TAnalysisGraph& graph = report.Graph();
    const int ties = int(graph.Ties.size());
    TSection network{QStringLiteral("The network"), {}, {}, {{QStringLiteral("Persons"), Count(graph.PersonCount())}},
                     {}, 2};
    if (graph.PersonCount() == 0) {
        network.Notes.append(QStringLiteral("The network has no persons."));
        return network;
    }
    network.Rows.append({QStringLiteral("Links"), Count(graph.AllLinks)});
    // Figures that only repeat another are left out.
    if (graph.ShownLinks != graph.AllLinks)
        network.Rows.append({QStringLiteral("Links shown"), Count(graph.ShownLinks)});
    // Per-type counts appear only with two or more types, since one type would repeat the Links
    // row.
    if (graph.LinkTypes.size() > 1) {
        for (const TAnalysisGraph::TLinkType& type : graph.LinkTypes) {
            const QString name =
                type.Shown ? QStringLiteral("Links of type \"%1\"") : QStringLiteral("Links of the hidden type \"%1\"");
            network.Rows.append({name.arg(type.Name), Count(type.Count)});
        }
    }
    // Pairs differ from shown links when parallel links or self-loops are among the links shown.
    if (ties != graph.ShownLinks)
        network.Rows.append({QStringLiteral("Pairs of persons linked"), Count(ties)});
    network.Rows +=
        {{QStringLiteral("Density"), Figure(number, report.Density, QStringLiteral("not defined for one person"))},
         {QStringLiteral("Connected components"), Groups(report.Components)},
         {QStringLiteral("Persons without links"), Count(report.Isolated)},
         {QStringLiteral("Average number of persons linked to a person"),
          Figure(number, report.AverageDegree, kNoLinks)},
         {QStringLiteral("Average strength of a link"), Figure(number, report.AverageStrength, kNoLinks)},
         {QStringLiteral("Clustering (transitivity)"), Figure(number, report.Transitivity, kNoLinks)}};
    // With an ego the distances belong to the Numbers section, so they are not repeated here.
    if (!report.Ego())
        network.Rows += {{QStringLiteral("Diameter of the largest component"),
                          Figure(number, report.Diameter, kNoLinks)},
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

// Circles are numbered from 1: Circle[i] holds the circle of person i and Sizes[c - 1] the size of
// circle c. Names are the first kNamed members in person order, and the rest are only counted.
TSection CirclesSection(const TNetworkReport& report, TNumberText number)
{
    const TCircles& found = report.Circles();
    TSection circles{
        QStringLiteral("Circles found"), {}, {}, {{QStringLiteral("Circles"), Count(found.Count())}}, {}, 2};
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
    // Beyond ten circles the rest are summed up in one row; Sizes[kListed], the eleventh size, is
    // printed as their largest.
    if (found.Count() > kListed)
        circles.Rows.append(
            {QStringLiteral("Smaller circles"),
             QStringLiteral("%1 more, of at most %2").arg(found.Count() - kListed).arg(Persons(found.Sizes[kListed]))});
    if (report.Isolated > 0)
        circles.Notes.append(QStringLiteral("Persons without links are in no circle."));
    return circles;
}

// One row per entry, caption and formatted value, in the order given; an empty list gets the
// nobody note instead.
TSection TopSection(const TNetworkReport& report, const QString& title,
                    const std::vector<TNetworkReport::TPersonValue>& values, const QString& nobody, TNumberText number)
{
    TSection list{title, {}, {}, {}, {}, 2};
    for (const TNetworkReport::TPersonValue& entry : values)
        list.Rows.append({report.Graph().Captions[entry.Person], number(entry.Value)});
    if (values.empty())
        list.Notes.append(nobody);
    return list;
}

} // namespace

// Sections are added in this order: the ego's four sections (or the note asking for a person), the
// heading of the part for everybody, then the network figures, circles and both top lists.
QList<TSection> Sections(const TNetworkReport& report, TNumberText number)
{
    QList<TSection> sections;
    if (report.Ego()) {
        const TVoice voice(report);
        sections += {CirclesOfEgo(report, voice), Bridges(report, voice), TiesAtRisk(report, voice),
                     Numbers(report, voice, number)};
    } else if (report.Graph().PersonCount() > 0) {
        sections.append({QStringLiteral("Your network"),
                         QStringLiteral("Nobody is marked as the one whose network this is (Person > This Is Me), and "
                                        "no person is chosen, so the report describes everybody alike: choose a "
                                        "person to see his or her circles, who bridges them and the ties at risk."),
                         {},
                         {},
                         {},
                         1});
    }
    sections.append({QStringLiteral("Everyone"),
                     QStringLiteral("The network as a whole and the persons who stand out in it, for those who study "
                                    "networks; here everybody counts alike."),
                     QStringLiteral("Density, connected components, transitivity, diameter and average distance, "
                                    "modularity of the circles (Leiden), betweenness and degree centrality."),
                     {},
                     {},
                     1});
    sections.append(NetworkSection(report, number));
    // Without persons the circles and top lists would be empty, so the report ends after the
    // network figures.
    if (report.Graph().PersonCount() == 0)
        return sections;
    sections.append(CirclesSection(report, number));
    sections.append(TopSection(report, QStringLiteral("Who lies between the most others (highest betweenness)"),
                               report.TopBetweenness,
                               QStringLiteral("Nobody lies on the shortest connection between two others."), number));
    sections.append(TopSection(report, QStringLiteral("Most links (highest degree)"), report.TopDegree,
                               QStringLiteral("Nobody has links."), number));
    return sections;
}

// Turns a select link back into its persons; anything unknown, any link without the prefix and any
// report without an ego give an empty list. Example: kSelectLink + "through/1" returns
// ThroughOne[1].Persons when that index exists.
std::vector<int> PersonsOfList(const TNetworkReport& report, const QString& link)
{
    if (!link.startsWith(kSelectLink) || !report.Ego())
        return {};
    const TOwnNetwork& own = report.Ego()->Own;
    const QStringList key = link.mid(kSelectLink.size()).split(QLatin1Char('/'));
    bool numbered = false;
    // Only a key of exactly two parts is read as numbered; -1 and numbered false make both indexed
    // cases fail.
    const int index = key.size() == 2 ? key[1].toInt(&numbered) : -1;
    if (key[0] == QLatin1String("circle") && numbered && index >= 0 && index < int(own.Circles.size()))
        return own.Circles[size_t(index)].Members;
    if (key[0] == QLatin1String("through") && numbered && index >= 0 && index < int(own.ThroughOne.size()))
        return own.ThroughOne[size_t(index)].Persons;
    // An indexed key that fails its range or number check ends here, so "circle/x" returns nothing
    // rather than matching a single-word key.
    if (key.size() != 1)
        return {};
    if (key[0] == QLatin1String("unplaced"))
        return own.Unplaced;
    if (key[0] == QLatin1String("only-ego-weak"))
        return own.OnlyEgoWeak;
    if (key[0] == QLatin1String("only-ego"))
        return own.OnlyEgo;
    if (key[0] == QLatin1String("only-weak"))
        return own.OnlyWeak;
    return {};
}

} // namespace ReportSections
