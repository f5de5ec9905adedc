/*
 * Gives the attributes the program keeps itself their display captions and leaves any other name
 * as it is. A function-local hash built on first use holds the captions, and AttributeCaption
 * lowers the name before looking it up there.
 */
#include "looks/AttributeCaptions.h"

#include "model/PersonKeys.h"
#include "model/TEgoNetEdge.h"

#include <QHash>

namespace {

// The static table is built once, on the first call, and the same instance is returned from then
// on.
const QHash<QString, QString>& Captions()
{
    using namespace PersonKeys;
    // Lookups use the lower-cased name, so a key containing capitals could never be found.
    static const QHash<QString, QString> captions{
        {FirstName, QStringLiteral("First name")},
        {LastName, QStringLiteral("Last name")},
        {Sex, QStringLiteral("Sex")},
        {BirthdayMonth, QStringLiteral("Birth month")},
        {BirthdayYear, QStringLiteral("Birth year")},
        {BirthdayDay, QStringLiteral("Birth day")},
        {LastContact, QStringLiteral("Last contact")},
        {KeepInTouch, QStringLiteral("Keep in touch")},
        {TimeSinceContact, QStringLiteral("Time since contact")},
        {Education, QStringLiteral("Education")},
        {Work, QStringLiteral("Work")},
        {EMail, QStringLiteral("E-Mail")},
        {HomePhoneArea, QStringLiteral("Home phone area code")},
        {HomePhone, QStringLiteral("Home phone")},
        {WorkPhoneArea, QStringLiteral("Work phone area code")},
        {WorkPhone, QStringLiteral("Work phone")},
        {CellPhoneArea, QStringLiteral("Cell phone area code")},
        {CellPhone, QStringLiteral("Cell phone")},
        {Entertainments, QStringLiteral("Favorite entertainments")},
        {Movies, QStringLiteral("Favorite movies")},
        {Sports, QStringLiteral("Favorite sports")},
        {Foods, QStringLiteral("Favorite foods")},
        {Categories, QStringLiteral("Categories")},
        {TEgoNetEdge::StrengthAttribute, QStringLiteral("Strength")},
    };
    return captions;
}

} // namespace

// A name matching no key comes back unchanged, its letter case kept; an empty name gives an empty
// caption.
QString AttributeCaption(const QString& name)
{
    // The keys are all lower case.
    return Captions().value(name.toLower(), name);
}
