/*
 * Builds one person's own network: the ego's contacts, the circles they form, who bridges those
 * circles and which ties are at risk. The constructor marks the contacts, finds circles among them
 * with CirclesInSession and has NameCircles name each one from its majority link type, a value
 * most members share or the name users gave it. For persons tied into two circles or more,
 * TPairCounter walks from each contact, the ego left out, and counts the pairs of contacts whose
 * every shortest way runs through them. Last, igraph's dominator tree gives the persons further
 * out whom one person alone links to the ego.
 */
#include "analysis/TOwnNetwork.h"

#include "analysis/TAnalysisGraph.h"
#include "analysis/TCircles.h"
#include "analysis/TIgraphSession.h"
#include "analysis/TNeighbours.h"
#include "analysis/TNetworkMeasures.h"
#include "model/NetworkOwner.h"
#include "model/PersonKeys.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace {

void SortByCaption(const TAnalysisGraph& graph, std::vector<int>& persons)
{
    // Case-insensitive order of captions; two persons of the same caption keep the order of their
    // indices, so the order is the same on every run.
    std::sort(persons.begin(), persons.end(), [&](int a, int b) {
        const int order = graph.Captions[a].compare(graph.Captions[b], Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
}

// Attributes that say nothing about what a circle shares: the program's own, and details in
// which a circle's members agree by chance (sex, birthdays, addresses, phone numbers).
bool NamesNoCircle(const QString& attribute)
{
    using namespace PersonKeys;
    static const QStringList kPassedOver{kCircleAttribute, kCircleNameAttribute, kOwnerAttribute, FirstName,
                                         Sex, BirthdayMonth, BirthdayYear, EMail, HomePhoneArea, HomePhone,
                                         WorkPhoneArea, WorkPhone, CellPhoneArea, CellPhone};
    return attribute.startsWith(kMeasurePrefix, Qt::CaseInsensitive) ||
           kPassedOver.contains(attribute, Qt::CaseInsensitive);
}

// The lists the Persons page fills from its pickers hold several values, separated by commas.
bool HoldsList(const QString& attribute)
{
    using namespace PersonKeys;
    static const QStringList kLists{Entertainments, Movies, Sports, Foods, Categories};
    return kLists.contains(attribute, Qt::CaseInsensitive);
}

// What some members of a circle share: an attribute's value, as first written, and how many
// members have it.
struct TShared
{
    QString Attribute;
    QString Value;
    int Count = 0;
};

// The values more than half of the members have, the most common first.
std::vector<TShared> SharedValues(const TAnalysisGraph& graph, const std::vector<int>& members)
{
    // Keyed by attribute and value in lower case, joined by a newline, so "City=Paris" and
    // "city=paris" are one value; the map's key order also decides the order of values counted
    // equally often.
    std::map<QString, TShared> counted;
    for (const int person : members) {
        // The keys already counted for this person, so a value the person holds twice counts once.
        QStringList seen;
        for (const QString& entry : graph.Attributes[person]) {
            const qsizetype equals = entry.indexOf(QLatin1Char('='));
            const QString attribute = entry.left(equals);
            if (equals < 0 || NamesNoCircle(attribute))
                continue;
            const QString value = entry.mid(equals + 1);
            // A list attribute counts each comma-separated value on its own: Sports=golf, tennis
            // gives golf and tennis.
            const QStringList values = HoldsList(attribute) ? value.split(QLatin1Char(',')) : QStringList{value};
            for (const QString& one : values) {
                const QString trimmed = one.trimmed();
                const QString key = attribute.toLower() + QLatin1Char('\n') + trimmed.toLower();
                if (trimmed.isEmpty() || IsMissingValue(trimmed) || seen.contains(key))
                    continue;
                seen.append(key);
                TShared& shared = counted[key];
                // The first member holding a value sets how it is written; later spellings only
                // add to the count.
                if (shared.Count++ == 0)
                    shared = {attribute, trimmed, 1};
            }
        }
    }
    std::vector<TShared> majority;
    for (const auto& [key, shared] : counted) {
        // A strict majority: in a circle of 4, a value needs 3 members, since 2 of 4 gives 4,
        // which is not more than 4.
        if (2 * shared.Count > int(members.size()))
            majority.push_back(shared);
    }
    std::stable_sort(majority.begin(), majority.end(),
                     [](const TShared& a, const TShared& b) { return a.Count > b.Count; });
    return majority;
}

bool SameValue(const TShared& a, const TShared& b)
{
    return a.Attribute.compare(b.Attribute, Qt::CaseInsensitive) == 0 &&
           a.Value.compare(b.Value, Qt::CaseInsensitive) == 0;
}

// The breadth-first walks from each contact, the ego left out, and in each the persons that every
// shortest way to another person runs through: the dominators of the tree of shortest ways,
// found where the ways meet, as a person's dominator is where those of its predecessors meet.
class TPairCounter
{
public:
    // The vectors are sized to all persons once and kept between walks, so a walk clears only what
    // the one before it touched.
    TPairCounter(const TNeighbours& neighbours, int ego, const std::vector<char>& contact)
        : FNeighbours(neighbours), FEgo(ego), FContact(contact), FSteps(contact.size(), -1),
          FDominator(contact.size(), -1), FBelow(contact.size(), 0)
    {
    }

    // Adds, for every person, the contacts other than s and the person itself whose every
    // shortest way from s runs through the person.
    void AddFrom(int s, std::vector<long long>& pairs)
    {
        // FOrder still holds the previous walk's persons, and a walk writes steps only for persons
        // it puts in FOrder, so resetting these is enough.
        for (const int person : FOrder)
            FSteps[size_t(person)] = -1;
        FOrder.assign(1, s);
        FSteps[size_t(s)] = 0;
        FDominator[size_t(s)] = s;
        // FOrder doubles as the queue, so when a person is taken every person one step nearer is
        // done and has its dominator.
        for (size_t head = 0; head < FOrder.size(); ++head) {
            const int person = FOrder[head];
            int dominator = -1;
            FNeighbours.ForEach(person, [&](int other) {
                // Ways through the ego do not count as joining two contacts.
                if (other == FEgo)
                    return;
                const int steps = FSteps[size_t(other)];
                if (steps < 0) {
                    FSteps[size_t(other)] = FSteps[size_t(person)] + 1;
                    FOrder.push_back(other);
                } else if (head > 0 && steps == FSteps[size_t(person)] - 1) {
                    // A neighbour one step nearer lies on a shortest way to this person. With two
                    // ways s-x-t and s-y-t, the chains of x and y meet at s, so t's dominator is s
                    // and neither x nor y is credited.
                    dominator = dominator < 0 ? other : Meet(dominator, other);
                }
            });
            // s has no nearer neighbour and keeps itself as its dominator, which ends Meet's climb
            // and the count below.
            if (head > 0)
                FDominator[size_t(person)] = dominator;
        }
        for (const int person : FOrder)
            FBelow[size_t(person)] = person != s && FContact[size_t(person)] ? 1 : 0;
        // In reverse walking order each person is finished before its dominator, which lies nearer
        // to s, so the counts flow up the tree; index 0 is s and passes nothing on. On s-x-t with
        // s and t contacts, t passes 1 to x, and x gains 1 - 0 = 1 pair while t gains 1 - 1 = 0.
        for (size_t i = FOrder.size() - 1; i > 0; --i) {
            const int person = FOrder[i];
            const int below = FBelow[size_t(person)];
            FBelow[size_t(FDominator[size_t(person)])] += below;
            pairs[size_t(person)] += below - (FContact[size_t(person)] ? 1 : 0);
        }
    }

private:
    // Where the dominator chains of two persons meet.
    int Meet(int a, int b) const
    {
        // The person farther from s, or a when both are as far, steps up to its dominator until
        // the two are the same; both chains end at s.
        while (a != b) {
            if (FSteps[size_t(a)] >= FSteps[size_t(b)])
                a = FDominator[size_t(a)];
            else
                b = FDominator[size_t(b)];
        }
        return a;
    }

    const TNeighbours& FNeighbours;
    int FEgo;
    const std::vector<char>& FContact;
    std::vector<int> FOrder;
    std::vector<int> FSteps;
    std::vector<int> FDominator;
    std::vector<int> FBelow;
};

} // namespace

TOwnNetwork::TOwnNetwork(TIgraphSession& session, const TAnalysisGraph& graph, int ego, unsigned seed)
{
    const int n = graph.PersonCount();
    const TNeighbours neighbours(n, graph.Ties);
    std::vector<char> contact(size_t(n), 0);
    neighbours.ForEach(ego, [&](int other) { contact[size_t(other)] = 1; });
    for (int p = 0; p < n; ++p) {
        if (contact[size_t(p)])
            Contacts.push_back(p);
    }
    SortByCaption(graph, Contacts);

    // The circles among the contacts, the ego left out.
    const TAnalysisGraph among = graph.Among(Contacts);
    const TIgraph amongGraph(session, among);
    const TCircles found = CirclesInSession(session, amongGraph, among, seed, {});
    Circles.resize(size_t(found.Count()));
    std::vector<int> circleOf(size_t(n), -1);
    for (size_t i = 0; i < Contacts.size(); ++i) {
        // Circle numbers start at 1 and are read by a contact's position in Contacts; a contact
        // numbered 0 gets -1 and goes to Unplaced, and circleOf keeps -1 for it and for every
        // person who is no contact.
        const int circle = found.Circle[i] - 1;
        (circle >= 0 ? Circles[size_t(circle)].Members : Unplaced).push_back(Contacts[i]);
        circleOf[size_t(Contacts[i])] = circle;
    }
    NameCircles(graph);

    // Who joins two circles or more, and how many pairs of contacts depend on them.
    std::vector<int> candidates;
    // Every person but the ego is checked, contact or not: a person further out tied into two
    // circles joins them as well.
    for (int p = 0; p < n; ++p) {
        if (p == ego)
            continue;
        std::vector<int> joined;
        if (circleOf[size_t(p)] >= 0)
            joined.push_back(circleOf[size_t(p)]);
        neighbours.ForEach(p, [&](int other) {
            const int circle = circleOf[size_t(other)];
            if (other != ego && circle >= 0 && std::find(joined.begin(), joined.end(), circle) == joined.end())
                joined.push_back(circle);
        });
        if (joined.size() < 2)
            continue;
        // The person's own circle stays first; the circles reached through its ties follow in
        // index order.
        std::sort(joined.begin() + (circleOf[size_t(p)] >= 0 ? 1 : 0), joined.end());
        TBridge bridge{p, joined, {}, 0};
        neighbours.ForEach(p, [&](int other) {
            const int circle = circleOf[size_t(other)];
            if (other != ego && circle >= 0 && circle != circleOf[size_t(p)])
                bridge.Links.emplace_back(other, circle);
        });
        std::sort(bridge.Links.begin(), bridge.Links.end(), [&](const auto& a, const auto& b) {
            if (a.second != b.second)
                return a.second < b.second;
            return graph.Captions[a.first].compare(graph.Captions[b.first], Qt::CaseInsensitive) < 0;
        });
        Bridges.push_back(std::move(bridge));
    }
    if (!Bridges.empty()) {
        std::vector<long long> pairs(size_t(n), 0);
        TPairCounter counter(neighbours, ego, contact);
        for (const int s : Contacts)
            counter.AddFrom(s, pairs);
        // Each pair was counted from both ends.
        for (TBridge& bridge : Bridges)
            bridge.Pairs = int(pairs[size_t(bridge.Person)] / 2);
        // A person joined to two circles but on no pair's only shortest way is dropped; the rest
        // go most pairs first, then by caption.
        std::erase_if(Bridges, [](const TBridge& bridge) { return bridge.Pairs == 0; });
        std::stable_sort(Bridges.begin(), Bridges.end(), [&](const TBridge& a, const TBridge& b) {
            if (a.Pairs != b.Pairs)
                return a.Pairs > b.Pairs;
            return graph.Captions[a.Person].compare(graph.Captions[b.Person], Qt::CaseInsensitive) < 0;
        });
    }

    // Ties at risk among the contacts.
    const bool strengths = graph.HasStrengths();
    for (const int c : Contacts) {
        // A contact counts as weak only when the graph has strengths and every one of its ties,
        // the tie to the ego included, is below WeakBelow.
        bool weak = strengths;
        neighbours.ForEachTie(c, [&](int, int tie) { weak = weak && graph.Ties[size_t(tie)].Strength < WeakBelow; });
        // A contact has the ego as a neighbour, so a degree of one leaves the ego as its only tie:
        // OnlyEgoWeak when that tie is weak too, OnlyEgo otherwise; a contact with more ties, all
        // weak, goes to OnlyWeak.
        if (neighbours.Degree(c) == 1)
            (weak ? OnlyEgoWeak : OnlyEgo).push_back(c);
        else if (weak)
            OnlyWeak.push_back(c);
    }

    // Persons further out whom one person alone connects to the ego: its dominators, when the
    // network is taken as directed both ways.
    const TIgraph bothWays(session, graph, true);
    TIgIntVector dominator;
    // With the links taken both ways, a person's immediate dominator from the ego is the one
    // person every way from the ego to it must pass.
    session.Check(igraph_dominator_tree(&bothWays.G, ego, &dominator.V, nullptr, nullptr, IGRAPH_OUT));
    std::vector<int> steps(size_t(n), -1);
    std::vector<int> queue{ego};
    steps[size_t(ego)] = 0;
    for (size_t head = 0; head < queue.size(); ++head) {
        neighbours.ForEach(queue[head], [&](int other) {
            if (steps[size_t(other)] < 0) {
                steps[size_t(other)] = steps[size_t(queue[head])] + 1;
                queue.push_back(other);
            }
        });
    }
    // queue holds the ego and everyone it reaches, in order of steps, so the rest are unreached
    // and the last in the queue is the farthest; an ego without ties gives a Farthest of 0.
    Unreached = n - int(queue.size());
    Farthest = steps[size_t(queue.back())];
    QHash<int, size_t> group;
    for (const int person : queue) {
        // Contacts, at one step, and persons reached along ways that share no one but the ego are
        // left out.
        if (steps[size_t(person)] < 2 || dominator[person] == ego)
            continue;
        int through = int(dominator[person]);
        // Climbs to the dominator just below the ego: with ego-a-b-c as c's only way in, c's
        // dominator is b, b's is a and a's the ego, so c falls under a.
        while (dominator[through] != ego)
            through = int(dominator[through]);
        const auto known = group.constFind(through);
        if (known == group.cend()) {
            // group maps a through person to its index in ThroughOne, so groups stand in the order
            // their first person was reached until the sort below.
            group.insert(through, ThroughOne.size());
            ThroughOne.push_back({through, {person}});
        } else {
            ThroughOne[*known].Persons.push_back(person);
        }
    }
    for (TThrough& through : ThroughOne)
        SortByCaption(graph, through.Persons);
    std::stable_sort(ThroughOne.begin(), ThroughOne.end(), [&](const TThrough& a, const TThrough& b) {
        if (a.Persons.size() != b.Persons.size())
            return a.Persons.size() > b.Persons.size();
        return graph.Captions[a.Through].compare(graph.Captions[b.Through], Qt::CaseInsensitive) < 0;
    });
}

void TOwnNetwork::NameCircles(const TAnalysisGraph& graph)
{
    const auto count = Circles.size();
    std::vector<int> circleOf(size_t(graph.PersonCount()), -1);
    for (size_t c = 0; c < count; ++c) {
        for (const int person : Circles[c].Members)
            circleOf[size_t(person)] = int(c);
    }
    // The link type of more than half of the ties within each circle, if any.
    std::vector<std::vector<int>> typeCount(count, std::vector<int>(graph.LinkTypes.size(), 0));
    std::vector<int> ties(count, 0);
    for (const TAnalysisGraph::TTie& tie : graph.Ties) {
        const int circle = circleOf[size_t(tie.A)];
        if (circle >= 0 && circle == circleOf[size_t(tie.B)]) {
            ++typeCount[size_t(circle)][size_t(tie.Type)];
            ++ties[size_t(circle)];
        }
    }
    std::vector<int> type(count, -1);
    std::vector<std::vector<TShared>> shared(count);
    for (size_t c = 0; c < count; ++c) {
        for (size_t t = 0; t < typeCount[c].size(); ++t) {
            // Only one type can hold more than half: with 5 ties, 3 of family gives 6 > 5. A
            // circle without ties inside keeps -1.
            if (2 * typeCount[c][t] > ties[c])
                type[c] = int(t);
        }
        shared[c] = SharedValues(graph, Circles[c].Members);
    }
    // What another circle shares as well does not tell this one apart.
    const auto typeElsewhere = [&](size_t c) {
        // Only reached for a circle with a type, since the caller checks type[c] first, so two
        // circles both without one never count as sharing it.
        for (size_t other = 0; other < count; ++other) {
            if (other != c && type[other] == type[c])
                return true;
        }
        return false;
    };
    const auto valueElsewhere = [&](size_t c, const TShared& value) {
        for (size_t other = 0; other < count; ++other) {
            if (other != c && std::any_of(shared[other].cbegin(), shared[other].cend(),
                                          [&](const TShared& theirs) { return SameValue(theirs, value); }))
                return true;
        }
        return false;
    };
    QStringList names;
    for (size_t c = 0; c < count; ++c) {
        TCircle& circle = Circles[c];
        // A majority type counts as the circle's LinkType only when no other circle has the same
        // one.
        circle.LinkType = type[c] >= 0 && !typeElsewhere(c) ? graph.LinkTypes[type[c]].Name : QString();
        circle.Attribute.clear();
        circle.Value.clear();
        for (const TShared& value : shared[c]) {
            // "family · family" would say it twice.
            if (!valueElsewhere(c, value) && value.Value.compare(circle.LinkType, Qt::CaseInsensitive) != 0) {
                circle.Attribute = value.Attribute;
                circle.Value = value.Value;
                break;
            }
        }
        QStringList parts;
        for (const QString& part : {circle.LinkType, circle.Value}) {
            if (!part.isEmpty())
                parts.append(part);
        }
        circle.FoundName = parts.join(QStringLiteral(" \u00b7 "));
        if (circle.FoundName.isEmpty())
            circle.FoundName = type[c] >= 0 ? graph.LinkTypes[type[c]].Name : QStringLiteral("Circle %1").arg(c + 1);
        // The user's name, when most members still carry it.
        QHash<QString, int> given;
        circle.Name = circle.FoundName;
        circle.Renamed = false;
        for (const int person : circle.Members) {
            const QString name = graph.Value(person, kCircleNameAttribute);
            // A name carried by more than half the members wins: of 5 members, the third to carry
            // "Book club" makes 6 > 5. Only one name can pass half, so the members' order does not
            // matter.
            if (!name.isEmpty() && 2 * ++given[name] > int(circle.Members.size())) {
                circle.Name = name;
                circle.Renamed = true;
            }
        }
        // No two circles of the same name.
        const QString base = circle.Name;
        // Compared without letter case against the circles named before; a second "Family" becomes
        // "Family 2", a third "Family 3".
        for (int number = 2; names.contains(circle.Name, Qt::CaseInsensitive); ++number)
            circle.Name = QStringLiteral("%1 %2").arg(base).arg(number);
        names.append(circle.Name);
    }
}

QStringList TOwnNetwork::MemberIDs(const TAnalysisGraph& graph, int circle) const
{
    QStringList ids;
    // A circle index out of range gives an empty list.
    if (circle >= 0 && circle < int(Circles.size())) {
        for (const int person : Circles[size_t(circle)].Members)
            ids.append(graph.PersonIDs[person]);
    }
    return ids;
}
