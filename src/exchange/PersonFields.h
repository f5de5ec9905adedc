#pragma once

#include <QByteArray>
#include <QImage>
#include "contact/TReminders.h"
#include "model/PersonKeys.h"

#include <QPoint>
#include <QString>

class TEgoNetModel;
class TEgoNetNode;

// "January" for 1 … "December" for 12, empty otherwise.
QString MonthName(int month);
// "male" for M/male/man, "female" for F/female/woman (any case), empty for anything else.
QString SexFromText(const QString& text);

// A birthday as the contact formats write it: "1985-04-12", "19850412", "1985-04", "--0412",
// "--04-12", "--04", a time after "T" being ignored. False when it is none of these, or no date.
bool ParseBirthday(const QString& text, TBirthday& birthday);
// Sets the birthday keys from a parsed birthday (0: not known, left as it is).
void SetBirthday(TEgoNetNode& person, const TBirthday& birthday);
// The person's birthday from its fields; a day or year that is no number is not known.
TBirthday BirthdayOf(const TEgoNetNode& person);
// The person's birthday as a vCard 4.0 writes it: "19850412", "1985-04", "--0412" or "--04";
// empty without a month.
QString BirthdayText(const TEgoNetNode& person);

// The person as staying in touch sees it: name, birthday, last contact and how often to keep in
// touch, with what its fields hold that cannot be read.
TContactPerson ContactPersonOf(const TEgoNetNode& person);
// Every person of the network that is no group, in model order.
QList<TContactPerson> ContactPersons(const TEgoNetModel& model);

// The value of a key, empty when missing ("na").
QString PersonValue(const TEgoNetNode& person, const QString& key);
// Sets a key, adding it when the person lacks it; an empty value sets nothing.
void SetPersonValue(TEgoNetNode& person, const QString& key, const QString& value);
// A phone number with its area part in front, as one text.
QString FullPhone(const TEgoNetNode& person, const QString& areaKey, const QString& numberKey);

// Caption from the names when the person has none; names from the caption when it has no names.
void CompleteNames(TEgoNetNode& person);

// Takes a picture: a fresh picture ID and the masks the painting needs. A null image sets nothing.
void SetPicture(TEgoNetNode& person, const QImage& image);
// The person's picture as PNG bytes, empty without a picture.
QByteArray PictureBytes(const TEgoNetNode& person);

// Where the n-th imported person without a position of its own is placed: rows of twenty.
QPoint GridPosition(int index);
