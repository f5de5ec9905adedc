#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class TEgoNetModel;
class TEgoNetNode;
class TEgoNetEdge;
class TOrganizedNode;
struct TDisplayDefaults;

// What an import did, for the user.
struct TImportReport
{
    int Added = 0;
    int Merged = 0;
    int Skipped = 0;
    int LinksAdded = 0;
    int LinksExisting = 0;
    // Why persons were skipped, and what the files held that was left out.
    QStringList Reasons;

    // "12 persons added, 3 merged with persons already there, 1 skipped; 5 links added." and the
    // reasons below, one a line.
    QString Text() const;
};

// Brings imported persons and links into a network. A person who is already there (the same
// e-mail address, else the same first and last name) is completed rather than added twice: the
// fields it lacks are taken from the import, its own values stay. A person with neither name nor
// e-mail address is skipped. A link is added unless a link like it (the same ends, type, direction
// and strength) was there before the file; each link there stands for one link of the file.
class TPersonMerger
{
public:
    // New persons and links take the defaults' look (colour and size stay when the file gave them).
    TPersonMerger(TEgoNetModel& target, const TDisplayDefaults& defaults);

    // Takes the persons and links of imported (left as it was). network: the file is a network,
    // which gave positions, colours and sizes of its own, and whose persons are distinct from each
    // other, so that none of them is merged into another of the same file; each person already
    // there then stands for one of them at most. A contact list's repeated entries are merged.
    void Merge(const TEgoNetModel& imported, const QString& fileName, bool network);
    // Once every file is merged: the attribute names are made the same for all persons and links.
    void Finish();

    const TImportReport& Report() const { return FReport; }

    // What makes two links alike: their ends (either way round unless directed), the type
    // without regard to case, the direction and the strength (as precise as the field keeps it).
    struct TLinkKey
    {
        quintptr From;
        quintptr To;
        QString Type;
        bool Directed;
        float Strength;

        bool operator==(const TLinkKey&) const = default;
        friend size_t qHash(const TLinkKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.From, key.To, key.Type, key.Directed, key.Strength);
        }
    };

private:
    using TUsed = QSet<const TEgoNetNode*>;
    TEgoNetNode* Existing(const TEgoNetNode& person, const TUsed& used) const;
    void Index(TEgoNetNode* person);
    static QString NameKey(const TEgoNetNode& person);
    static TLinkKey KeyOf(const TEgoNetEdge& link, const TEgoNetNode* from, const TEgoNetNode* to);

    TEgoNetModel& FTarget;
    const TDisplayDefaults& FDefaults;
    // Persons by e-mail address and by name, in the order they came.
    QHash<QString, QList<TEgoNetNode*>> FByEMail;
    QHash<QString, QList<TEgoNetNode*>> FByName;
    // What the target holds, so that large imports do not search it for every object.
    QSet<QString> FNodeIDs;
    QSet<QString> FLinkIDs;
    // How many links of each kind there are, for links of the next file to match.
    QHash<TLinkKey, int> FLinks;
    TImportReport FReport;
};
