/*
 * Reads and writes the person fields that contact import and export share, all through PersonValue
 * and SetPersonValue. A birthday is stored as three attributes: the month as a name, the day and
 * the year. ParseBirthday and SetBirthday write them, and BirthdayFields reads them back, marking
 * each unreadable field with -1. ContactPersonOf turns these -1 marks into problem texts, while
 * BirthdayOf and BirthdayText treat such fields as unknown. The remaining helpers fill in names,
 * phones and pictures, and place imported persons on a grid.
 */
#include "exchange/PersonFields.h"

#include "contact/ContactDates.h"
#include "model/TEgoNetModel.h"
#include "model/TEgoNetNode.h"
#include "model/TEgoNetObject.h"

#include <QBuffer>
#include <QRegularExpression>

#include <algorithm>

QString MonthName(int month)
{
    return month >= 1 && month <= 12 ? MonthNames()[month - 1] : QString();
}

QString SexFromText(const QString& text)
{
    // vCard 4.0 writes "M;free text": the code comes first.
    const QString code = text.section(';', 0, 0).trimmed().toLower();
    if (code == "m" || code == "male" || code == "man")
        return kMale;
    if (code == "f" || code == "female" || code == "woman")
        return kFemale;
    return QString();
}

bool ParseBirthday(const QString& text, TBirthday& birthday)
{
    static const QRegularExpression full(QStringLiteral("^(\\d{4})-?(\\d{2})(?:-?(\\d{2}))?$"));
    static const QRegularExpression yearless(QStringLiteral("^--(\\d{2})(?:-?(\\d{2}))?$"));
    // The part from 'T' on is cut off first, so "1985-04-12T10:00" is read as "1985-04-12".
    const QString date = text.trimmed().section('T', 0, 0);
    // Reset first, so a text that matches neither pattern leaves an empty birthday behind.
    birthday = TBirthday();
    if (const QRegularExpressionMatch m = full.match(date); m.hasMatch())
        birthday = {m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()};
    else if (const QRegularExpressionMatch m = yearless.match(date); m.hasMatch())
        birthday = {m.captured(2).toInt(), m.captured(1).toInt(), 0};
    else
        return false;
    // A month alone is accepted. With a day, IsDate decides, so the parsed values stay in birthday
    // even when false is returned.
    return birthday.Month >= 1 && birthday.Month <= 12 && (birthday.Day == 0 || birthday.IsDate());
}

void SetBirthday(TEgoNetNode& person, const TBirthday& birthday)
{
    // An out-of-range month gives an empty name, which SetPersonValue ignores.
    SetPersonValue(person, PersonKeys::BirthdayMonth, MonthName(birthday.Month));
    if (birthday.Day > 0)
        SetPersonValue(person, PersonKeys::BirthdayDay, QString::number(birthday.Day));
    if (birthday.Year > 0)
        SetPersonValue(person, PersonKeys::BirthdayYear, QString::number(birthday.Year));
}

namespace {

// A field that holds a whole number from 1 to highest; 0 when empty, -1 when it holds anything else.
int NumberField(const TEgoNetNode& person, const QString& key, int highest)
{
    const QString text = PersonValue(person, key).trimmed();
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    // Empty gives 0 and anything else unreadable gives -1, so "32" as a day gives -1 and "x" gives
    // -1.
    return text.isEmpty() ? 0 : isNumber && number >= 1 && number <= highest ? number : -1;
}

// The birthday's fields as numbers, -1 for one that is none.
TBirthday BirthdayFields(const TEgoNetNode& person)
{
    // The month field may hold a name or a number. The name is tried first.
    const int named = MonthNumber(PersonValue(person, PersonKeys::BirthdayMonth));
    return {NumberField(person, PersonKeys::BirthdayDay, 31),
            named > 0 ? named : NumberField(person, PersonKeys::BirthdayMonth, 12),
            NumberField(person, PersonKeys::BirthdayYear, 9999)};
}

// The fields that were understood; the others count as not given.
TBirthday Understood(const TBirthday& fields)
{
    // Turns every -1 into 0, so an unreadable field counts as unknown.
    return {std::max(0, fields.Day), std::max(0, fields.Month), std::max(0, fields.Year)};
}

} // namespace

TBirthday BirthdayOf(const TEgoNetNode& person)
{
    return Understood(BirthdayFields(person));
}

QString BirthdayText(const TEgoNetNode& person)
{
    const TBirthday birthday = BirthdayOf(person);
    if (birthday.Month == 0)
        return QString();
    const auto digits = [](int number, int width) { return QStringLiteral("%1").arg(number, width, 10, QChar('0')); };
    const QString year = birthday.Year > 0 ? digits(birthday.Year, 4) : QStringLiteral("--");
    // A day that does not form a date with the month falls through to the month-only form. For
    // example, April 31 1985 gives "1985-04".
    if (birthday.Day > 0 && birthday.IsDate())
        return year + digits(birthday.Month, 2) + digits(birthday.Day, 2);
    // Without a year, the month follows the "--" directly: "--04".
    return birthday.Year > 0 ? year + '-' + digits(birthday.Month, 2) : year + digits(birthday.Month, 2);
}

TContactPerson ContactPersonOf(const TEgoNetNode& person)
{
    TContactPerson contact;
    contact.ID = person.ID;
    contact.Name = person.Caption().isEmpty() ? FullName(PersonValue(person, PersonKeys::FirstName),
                                                         PersonValue(person, PersonKeys::LastName))
                                              : person.Caption();
    // The raw fields are kept, so the -1 marks can still be reported after Understood has cleared
    // them.
    const TBirthday fields = BirthdayFields(person);
    contact.Birthday = Understood(fields);
    const auto problem = [&](const QString& key, const QString& what) {
        // The message quotes the stored text of the field, not the parsed number.
        contact.Problems << QStringLiteral("%1 \"%2\" %3").arg(key, PersonValue(person, key), what);
    };
    for (const auto& [key, value] : {std::pair{PersonKeys::BirthdayDay, fields.Day},
                                     std::pair{PersonKeys::BirthdayMonth, fields.Month},
                                     std::pair{PersonKeys::BirthdayYear, fields.Year}})
        if (value < 0)
            problem(key, QStringLiteral("is not understood"));
    const TBirthday& birthday = contact.Birthday;
    if (birthday.Day > 0 && birthday.Month > 0 && !birthday.IsDate())
        contact.Problems << QStringLiteral("the birthday %1 is no date").arg(BirthdayDateText(birthday));
    // An empty last-contact field is not parsed and raises no problem.
    if (const QString last = PersonValue(person, PersonKeys::LastContact); !last.isEmpty()) {
        contact.LastContact = ParseStoredDate(last);
        if (!contact.LastContact.isValid())
            problem(PersonKeys::LastContact, QStringLiteral("is not a date (YYYY-MM-DD)"));
    }
    const std::optional<TKeepInTouch> interval = ParseKeepInTouch(PersonValue(person, PersonKeys::KeepInTouch));
    if (interval)
        contact.KeepInTouch = *interval;
    else
        problem(PersonKeys::KeepInTouch, QStringLiteral("is none of ") + KeepInTouchTexts().join(QStringLiteral(", ")));
    return contact;
}

QList<TContactPerson> ContactPersons(const TEgoNetModel& model)
{
    QList<TContactPerson> persons;
    for (const TOrganizedNode* person : model.Nodes())
        if (!person->IsGroup)
            persons.append(ContactPersonOf(*person));
    return persons;
}

QString PersonValue(const TEgoNetNode& person, const QString& key)
{
    QString value;
    return person.Attributes.GetValue(key, value) && !IsMissingValue(value) ? value : QString();
}

void SetPersonValue(TEgoNetNode& person, const QString& key, const QString& value)
{
    // An empty or blank value returns early, so an existing field can never be cleared through
    // this function.
    const QString text = value.trimmed();
    if (text.isEmpty())
        return;
    if (person.Attributes.HasAttribute(key))
        person.Attributes.SetValue(key, text);
    else
        person.Attributes.AddAttribute(key, text);
}

QString FullPhone(const TEgoNetNode& person, const QString& areaKey, const QString& numberKey)
{
    const QString area = PersonValue(person, areaKey);
    const QString number = PersonValue(person, numberKey);
    // If one part is missing, the other is returned alone. Otherwise the two are joined by one
    // space.
    return area.isEmpty() ? number : number.isEmpty() ? area : area + ' ' + number;
}

void CompleteNames(TEgoNetNode& person)
{
    const QString first = PersonValue(person, PersonKeys::FirstName);
    const QString last = PersonValue(person, PersonKeys::LastName);
    // When the caption and one name are both present, nothing is changed.
    if (person.Caption().isEmpty()) {
        person.SetCaption(FullName(first, last));
    } else if (first.isEmpty() && last.isEmpty()) {
        QString firstName;
        QString lastName;
        SplitName(person.Caption(), firstName, lastName);
        SetPersonValue(person, PersonKeys::FirstName, firstName);
        SetPersonValue(person, PersonKeys::LastName, lastName);
    }
}

void SetPicture(TEgoNetNode& person, const QImage& image)
{
    if (image.isNull())
        return;
    // Converting to RGB32 drops any alpha channel.
    person.Image = image.convertToFormat(QImage::Format_RGB32);
    person.ImageID = NewObjectID();
    // The masks are built last, once Image and ImageID hold the new picture.
    person.BuildImageMasks();
}

QByteArray PictureBytes(const TEgoNetNode& person)
{
    if (person.Image.isNull() || person.ImageID == kNoImageID)
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is encoded in memory through a QBuffer over bytes.
    person.Image.save(&buffer, "PNG");
    return bytes;
}

QPoint GridPosition(int index)
{
    constexpr int kPerRow = 20;
    constexpr int kStep = 40;
    constexpr int kOrigin = 50;
    // Index 0 gives (50, 50), index 20 starts a second row at (50, 90), and index 21 gives (90,
    // 90).
    return QPoint(kOrigin + (index % kPerRow) * kStep, kOrigin + (index / kPerRow) * kStep);
}
