/*
 * Writes persons as vCard 4.0 text with CRLF line ends, one card per person, in the list's order.
 * Each field goes through the property lambda, which leaves out empty values and hands the rest to
 * AppendContentLine. Names, phones, work, categories and the picture are read through the
 * person-field helpers, and text values are escaped before vCard separators join them.
 */
#include "exchange/TVCardWriter.h"

#include "contact/ContentLines.h"
#include "exchange/PersonFields.h"
#include "model/TEgoNetNode.h"

QByteArray TVCardWriter::Write(const QList<const TEgoNetNode*>& persons)
{
    QByteArray out;
    // An empty value writes no line at all, so an unknown sex or a missing phone leaves no empty
    // property.
    const auto property = [&out](const char* head, const QString& value) {
        if (!value.isEmpty())
            AppendContentLine(out, QByteArray(head) + ':' + value.toUtf8());
    };
    for (const TEgoNetNode* person : persons) {
        out += "BEGIN:VCARD\r\nVERSION:4.0\r\n";
        const QString first = PersonValue(*person, PersonKeys::FirstName);
        const QString last = PersonValue(*person, PersonKeys::LastName);
        // FN is required; a person without any name still has its caption or its ID.
        QString caption = person->Caption().isEmpty() ? FullName(first, last) : person->Caption();
        if (caption.isEmpty())
            caption = person->ID;
        property("FN", EscapedText(caption));
        // N has five components: last;first and three empty ones, which the reader reads back as
        // its parts 0 and 1.
        property("N", EscapedText(last) + ';' + EscapedText(first) + QLatin1String(";;;"));
        const QString sex = PersonValue(*person, PersonKeys::Sex);
        // Only the two known sexes are written; any other value gives an empty string and so no
        // GENDER.
        property("GENDER", sex == kMale ? QStringLiteral("M") : sex == kFemale ? QStringLiteral("F") : QString());
        property("BDAY", BirthdayText(*person));
        property("EMAIL", EscapedText(PersonValue(*person, PersonKeys::EMail)));
        // Each number goes out with its area code through FullPhone, under the TYPE that the
        // reader maps back to the same field.
        property("TEL;TYPE=home", EscapedText(FullPhone(*person, PersonKeys::HomePhoneArea, PersonKeys::HomePhone)));
        property("TEL;TYPE=work", EscapedText(FullPhone(*person, PersonKeys::WorkPhoneArea, PersonKeys::WorkPhone)));
        property("TEL;TYPE=cell", EscapedText(FullPhone(*person, PersonKeys::CellPhoneArea, PersonKeys::CellPhone)));
        property("ORG", EscapedText(PersonValue(*person, PersonKeys::Work)));
        QStringList categories = PersonValue(*person, PersonKeys::Categories).split(',', Qt::SkipEmptyParts);
        for (QString& c : categories)
            c = EscapedText(c.trimmed());
        property("CATEGORIES", categories.join(','));
        if (const QByteArray picture = PictureBytes(*person); !picture.isEmpty())
            property("PHOTO", QStringLiteral("data:image/png;base64,") + QString::fromLatin1(picture.toBase64()));
        out += "END:VCARD\r\n";
    }
    return out;
}
