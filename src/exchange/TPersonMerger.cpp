/*
 * Merges the persons and links of imported models into a target model. The constructor indexes the
 * target's persons by lowercased e-mail and by first and last name, and counts existing links by
 * their ends, type, direction and strength. Merge handles one file per call: it either matches
 * each imported person to an existing one or copies it in, records where each imported person
 * went, and adds the links not already counted. The counts and reasons in FReport accumulate
 * across calls. Finish normalizes attributes and marks the model modified once the files are in.
 */
#include "exchange/TPersonMerger.h"

#include "exchange/PersonFields.h"
#include "model/ModelConstants.h"
#include "model/RecordFields.h"
#include "model/TEgoNetModel.h"

#include <algorithm>
#include <climits>
#include <type_traits>

namespace {

// A birthday is completed only by one that agrees with what it holds: a day from another
// birthday would make a date that is neither.
bool SameBirthday(const TBirthday& a, const TBirthday& b)
{
    // Zero counts as unknown. Example: 12/0/1990 agrees with 12/5/0, but 12/5/1990 does not agree
    // with 13/5/1990.
    const auto agree = [](int x, int y) { return x == 0 || y == 0 || x == y; };
    return agree(a.Day, b.Day) && agree(a.Month, b.Month) && agree(a.Year, b.Year);
}

bool IsBirthdayKey(const QString& name)
{
    for (const QString& key : {PersonKeys::BirthdayDay, PersonKeys::BirthdayMonth, PersonKeys::BirthdayYear})
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A copy of an imported person or link in the network's default looks; from a file that carries
// looks it keeps its colour and its extent (a person's size, a link's width).
template <typename Object, typename Extent>
Object* CopyInDefaultLooks(const Object& source, Extent extent, const TDisplayDefaults& defaults, bool carriesLooks)
{
    // Fields are copied through the visitor, then ApplyDefaults overwrites the looks. The colour
    // and extent, saved before that, are put back only when carriesLooks is set. extent points to
    // Size or Width.
    auto* copy = new Object();
    TFieldCopier copier;
    if constexpr (std::is_base_of_v<TEgoNetNode, Object>)
        VisitNodeFields(copier, *copy, source);
    else
        VisitLinkFields(copier, *copy, source);
    const uint32_t colour = copy->Color;
    const int32_t size = copy->*extent;
    copy->ApplyDefaults(defaults);
    if (carriesLooks) {
        copy->Color = colour;
        copy->*extent = size;
    }
    return copy;
}

} // namespace

QString TImportReport::Text() const
{
    // Example: "3 persons added, 1 merged with persons already there, 0 skipped; 5 links added.",
    // then the sentence about existing links, then the reasons after a blank line.
    QString text = QStringLiteral("%1 persons added, %2 merged with persons already there, %3 skipped; %4 links added.")
                       .arg(Added)
                       .arg(Merged)
                       .arg(Skipped)
                       .arg(LinksAdded);
    if (LinksExisting > 0)
        text += QStringLiteral(" %1 links were there already.").arg(LinksExisting);
    if (!Reasons.isEmpty())
        text += QLatin1String("\n\n") + Reasons.join('\n');
    return text;
}

TPersonMerger::TPersonMerger(TEgoNetModel& target, const TDisplayDefaults& defaults)
    : FTarget(target)
    , FDefaults(defaults)
{
    // IDs are stored upper-cased, so collisions are found regardless of case.
    for (TOrganizedNode* person : target.Nodes()) {
        Index(person);
        FNodeIDs.insert(person->ID.toUpper());
    }
    for (const TEgoNetEdge* link : target.Links()) {
        FLinkIDs.insert(link->ID.toUpper());
        // Counts rather than a set: two identical links give the key a count of 2, and two
        // imported copies can then match them.
        ++FLinks[KeyOf(*link, link->Source, link->Target)];
    }
}

TPersonMerger::TLinkKey TPersonMerger::KeyOf(const TEgoNetEdge& link, const TEgoNetNode* from, const TEgoNetNode* to)
{
    // The ends are compared by address. An undirected link orders them, so A–B and B–A give the
    // same key. The type is lowercased and the strength stored as a float.
    auto a = quintptr(from);
    auto b = quintptr(to);
    if (!link.Directed && b < a)
        std::swap(a, b);
    return {a, b, link.TypeName().toLower(), link.Directed, float(link.EffectiveStrength())};
}

QString TPersonMerger::NameKey(const TEgoNetNode& person)
{
    const QString first = PersonValue(person, PersonKeys::FirstName).toLower();
    const QString last = PersonValue(person, PersonKeys::LastName).toLower();
    // The newline keeps "ab"+"c" from matching "a"+"bc". A person with neither name part gets an
    // empty key.
    return first.isEmpty() && last.isEmpty() ? QString() : first + '\n' + last;
}

void TPersonMerger::Index(TEgoNetNode* person)
{
    // Index runs again after a merge, so this check avoids listing a person twice under one key.
    const auto add = [person](QList<TEgoNetNode*>& persons) {
        if (!persons.contains(person))
            persons.append(person);
    };
    if (const QString email = PersonValue(*person, PersonKeys::EMail).toLower(); !email.isEmpty())
        add(FByEMail[email]);
    if (const QString name = NameKey(*person); !name.isEmpty())
        add(FByName[name]);
}

TEgoNetNode* TPersonMerger::Existing(const TEgoNetNode& person, const TUsed& used) const
{
    const auto first = [&used](const QList<TEgoNetNode*>& persons) -> TEgoNetNode* {
        const auto free =
            std::find_if(persons.cbegin(), persons.cend(), [&used](const TEgoNetNode* p) { return !used.contains(p); });
        return free == persons.cend() ? nullptr : *free;
    };
    const QString email = PersonValue(person, PersonKeys::EMail).toLower();
    // An e-mail match wins over a name match.
    if (TEgoNetNode* found = email.isEmpty() ? nullptr : first(FByEMail.value(email)))
        return found;
    // The same name with another e-mail address is another person.
    TEgoNetNode* named = first(FByName.value(NameKey(person)));
    // A name match is refused when both persons carry an address and the lookup by address did not
    // return this person.
    if (named && !email.isEmpty() && !PersonValue(*named, PersonKeys::EMail).isEmpty())
        return nullptr;
    return named;
}

void TPersonMerger::Merge(const TEgoNetModel& imported, const QString& fileName, bool network)
{
    // Contact lists have no places: they go in rows below the persons already there. Drawings
    // from other tools may reach into negative coordinates, which the view does not show.
    QPoint shift;
    // Example for a contact list: the lowest person ends at y 300 and GridPosition(0) has y 20, so
    // the shift is 320 and the first row lands at 340. An empty target gives no shift.
    if (!network) {
        int bottom = INT_MIN;
        for (const TOrganizedNode* person : FTarget.Nodes())
            bottom = std::max(bottom, person->Position.y() + person->Size);
        if (bottom != INT_MIN)
            shift.setY(bottom + 40 - GridPosition(0).y());
    } else {
        int left = INT_MAX;
        int top = INT_MAX;
        for (const TOrganizedNode* person : imported.Nodes()) {
            left = std::min(left, person->Position.x());
            top = std::min(top, person->Position.y());
        }
        // Example: the leftmost imported person at x -50 with a margin of 10 gives a shift of 60.
        // An empty import leaves left at INT_MAX and gets no shift.
        shift = QPoint(left < kEdgeMargin ? kEdgeMargin - left : 0, top < kEdgeMargin ? kEdgeMargin - top : 0);
    }

    QHash<const TEgoNetNode*, TEgoNetNode*> placed;
    // A network's persons: those already there that stand for one, and the new ones, which only
    // the next file may match.
    TUsed used;
    QList<TEgoNetNode*> added;
    int number = 0;
    for (const TOrganizedNode* source : imported.Nodes()) {
        // Counts skipped persons too, so the number in a reason is the person's 1-based position
        // in the file.
        ++number;
        if (NameKey(*source).isEmpty() && source->Caption().isEmpty() &&
            PersonValue(*source, PersonKeys::EMail).isEmpty()) {
            ++FReport.Skipped;
            FReport.Reasons << QStringLiteral("%1: person %2 skipped: it has neither a name nor an e-mail address")
                                   .arg(fileName)
                                   .arg(number);
            continue;
        }
        if (TEgoNetNode* existing = Existing(*source, used)) {
            // When the birthdays disagree, the birthday fields are left out of the merge and the
            // existing ones stand.
            const bool otherBirthday = !SameBirthday(BirthdayOf(*existing), BirthdayOf(*source));
            for (qsizetype i = 0; i < source->Attributes.size(); ++i) {
                const QString name = source->Attributes.NameAt(int(i));
                if (otherBirthday && IsBirthdayKey(name))
                    continue;
                // Fills only empty values, so the existing person's values win.
                if (PersonValue(*existing, name).isEmpty())
                    SetPersonValue(*existing, name, PersonValue(*source, name));
            }
            if (existing->ImageID == kNoImageID && source->ImageID != kNoImageID)
                TPictureField::Copy(*existing, *source);
            if (existing->Caption().isEmpty())
                existing->SetCaption(source->Caption());
            // Re-indexing lets a newly gained e-mail address or name match later persons.
            Index(existing);
            if (network)
                used.insert(existing);
            placed.insert(source, existing);
            ++FReport.Merged;
            continue;
        }
        // Only a network keeps the colour and size from the file. Contact lists take the defaults.
        TOrganizedNode* person = CopyInDefaultLooks(*source, &TEgoNetNode::Size, FDefaults, network);
        person->Position += shift;
        if (person->ID.isEmpty() || FNodeIDs.contains(person->ID.toUpper()))
            person->ID = NewObjectID();
        FNodeIDs.insert(person->ID.toUpper());
        FTarget.AddNode(person);
        // A network's own persons are indexed after the loop, so they cannot match each other. A
        // contact list's persons are indexed at once, so duplicates within one list merge.
        if (network)
            added.append(person);
        else
            Index(person);
        placed.insert(source, person);
        ++FReport.Added;
    }
    for (TEgoNetNode* person : std::as_const(added))
        Index(person);

    // Links are matched against those there before the file, never against the file's own: a
    // network's reciprocal and parallel links all arrive. Each file has them all to match, even
    // when an earlier file of the same import matched them too.
    QHash<TLinkKey, int> unmatched = FLinks;
    QList<TLinkKey> addedLinks;
    for (const TEgoNetEdge* source : imported.Links()) {
        TEgoNetNode* from = placed.value(source->Source);
        TEgoNetNode* to = placed.value(source->Target);
        // Links to skipped persons are dropped without being counted.
        if (!from || !to)
            continue;
        const TLinkKey key = KeyOf(*source, from, to);
        if (const auto there = unmatched.find(key); there != unmatched.end() && *there > 0) {
            --*there;
            ++FReport.LinksExisting;
            continue;
        }
        // The key is counted into FLinks after the loop, so later files, but not this one, match
        // the new link.
        addedLinks.append(key);
        TEgoNetEdge* link = CopyInDefaultLooks(*source, &TEgoNetEdge::Width, FDefaults, network);
        link->Source = from;
        link->Target = to;
        link->Bends.Clear();
        if (link->ID.isEmpty() || FLinkIDs.contains(link->ID.toUpper()))
            link->ID = NewObjectID();
        FLinkIDs.insert(link->ID.toUpper());
        FTarget.AddLink(link);
        link->UpdateMidPoint(link->Offset);
        ++FReport.LinksAdded;
    }
    for (const TLinkKey& key : std::as_const(addedLinks))
        ++FLinks[key];
}

void TPersonMerger::Finish()
{
    // Runs once after the last Merge and acts on the whole target model.
    FTarget.NormalizeNodeAttrs();
    FTarget.NormalizeLinkAttrs();
    FTarget.SetModified(true);
}
