/*
 * Imports a contact CSV table into the model, one new person per data row. Read decodes and parses
 * the rows, then maps each header title to a TColumn. It first normalizes the title with
 * HeaderKey, then looks it up in KnownHeaders, and falls back to NumberedColumn; titles that match
 * nothing are ignored. For each row, Read dispatches every non-empty cell by its column.
 * Multi-valued cells are split by CellValues, phones are sorted by SetPhone, and birthdays are
 * parsed by ParseContactBirthday. An empty file, a header without a name or e-mail column, or a
 * row longer than the header throws EImportError. Birthdays that cannot be read only add a line to
 * notes.
 */
#include "exchange/TContactCsvReader.h"

#include "exchange/CsvFormat.h"
#include "exchange/ExchangeError.h"
#include "exchange/ImportText.h"
#include "exchange/PersonFields.h"
#include "model/TEgoNetModel.h"

#include <QHash>
#include <QRegularExpression>

#include <optional>

namespace {

enum class TColumn { First, Last, Name, Sex, Birthday, EMail, PhoneLabel, PhoneValue, HomePhone, WorkPhone, CellPhone,
                     Work, Title, Categories };

// "E-mail 1 - Value" and "Email1Value" alike become "email1value".
QString HeaderKey(const QString& header)
{
    // Keeps only letters and digits, in lower case, so "E-mail Address" and "Email Address" both
    // become "emailaddress".
    QString key;
    for (const QChar c : header)
        if (c.isLetterOrNumber())
            key += c.toLower();
    return key;
}

const QHash<QString, TColumn>& KnownHeaders()
{
    static const QHash<QString, TColumn> headers{
        {"firstname", TColumn::First},
        {"givenname", TColumn::First},
        {"lastname", TColumn::Last},
        {"familyname", TColumn::Last},
        {"surname", TColumn::Last},
        {"name", TColumn::Name},
        {"displayname", TColumn::Name},
        {"fullname", TColumn::Name},
        {"gender", TColumn::Sex},
        {"sex", TColumn::Sex},
        {"birthday", TColumn::Birthday},
        {"emailaddress", TColumn::EMail},
        {"email", TColumn::EMail},
        {"homephone", TColumn::HomePhone},
        {"businessphone", TColumn::WorkPhone},
        {"workphone", TColumn::WorkPhone},
        {"mobilephone", TColumn::CellPhone},
        {"cellphone", TColumn::CellPhone},
        {"company", TColumn::Work},
        {"organizationname", TColumn::Work},
        {"organization1name", TColumn::Work},
        {"jobtitle", TColumn::Title},
        {"organizationtitle", TColumn::Title},
        {"organization1title", TColumn::Title},
        {"categories", TColumn::Categories},
        {"labels", TColumn::Categories},
        {"groupmembership", TColumn::Categories},
    };
    return headers;
}

// Google's numbered columns: "email1value", "phone2label", "phone2type".
bool NumberedColumn(const QString& key, TColumn& column)
{
    static const QRegularExpression numbered(QStringLiteral("^(email|phone)\\d+(value|label|type)$"));
    const QRegularExpressionMatch m = numbered.match(key);
    if (!m.hasMatch())
        return false;
    // Label and type columns are not told apart; both carry the kind of phone.
    const bool value = m.captured(2) == "value";
    if (m.captured(1) == "email") {
        // An e-mail label or type is not used, so the column counts as unknown.
        if (!value)
            return false;
        column = TColumn::EMail;
    } else {
        column = value ? TColumn::PhoneValue : TColumn::PhoneLabel;
    }
    return true;
}

// Outlook writes "4/12/1985" (month first) and "0/0/00" for none; Google ISO dates.
bool ParseContactBirthday(const QString& text, TBirthday& birthday)
{
    static const QRegularExpression us(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2,4})$"));
    if (const QRegularExpressionMatch m = us.match(text.trimmed()); m.hasMatch()) {
        // Month comes first, then day. A two-digit year is not trusted and is stored as 0. For
        // example, "4/12/85" gives day 12, month 4, no year.
        birthday = {m.captured(2).toInt(), m.captured(1).toInt(),
                    m.captured(3).size() == 4 ? m.captured(3).toInt() : 0};
        // When the slash form matches, IsDate alone decides. ISO forms go on to ParseBirthday.
        return birthday.IsDate();
    }
    return ParseBirthday(text, birthday);
}

// Google joins several values of a cell with " ::: ", Outlook with ";".
QStringList CellValues(const QString& cell)
{
    static const QRegularExpression separator(QStringLiteral("\\s*(?::::|;)\\s*"));
    // For example, "a ::: b;c" gives "a", "b", "c". Trimming and removing empties also drop blank
    // parts between separators.
    QStringList values = cell.split(separator, Qt::SkipEmptyParts);
    for (QString& v : values)
        v = v.trimmed();
    values.removeAll(QString());
    return values;
}

void SetPhone(TEgoNetNode& person, const QString& label, const QString& value)
{
    const QString kind = label.toLower();
    // Mobile is checked before work, so "Work Mobile" goes to the cell phone.
    const QString key = kind.contains("mobile") || kind.contains("cell") ? PersonKeys::CellPhone
                        : kind.contains("work") || kind.contains("business") ? PersonKeys::WorkPhone
                        : kind.contains("home") ? PersonKeys::HomePhone
                                                : QString();
    // A phone of no known kind takes the first free field.
    const QStringList order = key.isEmpty()
                                  ? QStringList{PersonKeys::CellPhone, PersonKeys::HomePhone, PersonKeys::WorkPhone}
                                  : QStringList{key};
    // A known kind tries only its own field. If that field is already filled, the number is
    // dropped.
    for (const QString& k : order) {
        if (PersonValue(person, k).isEmpty()) {
            SetPersonValue(person, k, value);
            return;
        }
    }
}

} // namespace

void TContactCsvReader::Read(const QByteArray& bytes, const QString& fileName, TEgoNetModel& into, QStringList& notes)
{
    const QList<TCsvRow> rows = ParseCsv(DecodeImportedText(bytes), fileName);
    if (rows.isEmpty())
        throw EImportError(fileName, 1, QStringLiteral("the file is empty"));
    const TCsvRow& header = rows.first();
    QList<std::optional<TColumn>> columns;
    bool hasName = false;
    for (const QString& title : header.Fields) {
        const QString key = HeaderKey(title);
        TColumn column;
        if (const auto found = KnownHeaders().constFind(key); found != KnownHeaders().cend())
            columns.append(*found);
        else if (NumberedColumn(key, column))
            columns.append(column);
        else
            columns.append(std::nullopt);
        // A name or an e-mail column is enough, because CompleteNames and later processing can
        // work from either.
        if (columns.last() && (*columns.last() == TColumn::First || *columns.last() == TColumn::Last ||
                               *columns.last() == TColumn::Name || *columns.last() == TColumn::EMail))
            hasName = true;
    }
    if (!hasName)
        throw EImportError(fileName, header.Line,
                           QStringLiteral("the header has no column for a name or an e-mail address "
                                          "(\"First Name\", \"Last Name\", \"Name\", \"E-mail Address\")"));

    for (qsizetype r = 1; r < rows.size(); ++r) {
        const TCsvRow& row = rows[r];
        // Longer rows throw, and shorter rows simply leave the missing columns unset. Persons from
        // earlier rows stay in the model when a row throws.
        if (row.Fields.size() > columns.size())
            throw EImportError(
                fileName, row.Line,
                QStringLiteral("%1 fields, but the header names %2").arg(row.Fields.size()).arg(columns.size()));
        // The node count is read before AddNode, so the n-th person added, counting from 0, gets
        // grid slot n.
        auto* person = new TOrganizedNode(GridPosition(into.NodeCount()));
        into.AddNode(person);
        QString phoneLabel;
        QStringList categories;
        for (qsizetype c = 0; c < row.Fields.size(); ++c) {
            const QString value = row.Fields[c].trimmed();
            if (!columns[c] || value.isEmpty())
                continue;
            switch (*columns[c]) {
            case TColumn::First: SetPersonValue(*person, PersonKeys::FirstName, value); break;
            case TColumn::Last: SetPersonValue(*person, PersonKeys::LastName, value); break;
            case TColumn::Name: person->SetCaption(value); break;
            case TColumn::Sex: SetPersonValue(*person, PersonKeys::Sex, SexFromText(value)); break;
            case TColumn::Birthday: {
                TBirthday birthday;
                if (ParseContactBirthday(value, birthday))
                    SetBirthday(*person, birthday);
                else if (value != "0/0/00")
                    notes << QStringLiteral("%1, line %2: birthday \"%3\" not understood, left out")
                                 .arg(fileName).arg(row.Line).arg(value);
                break;
            }
            case TColumn::EMail:
                // The first e-mail column with a value wins, and only the first address in its
                // cell is kept.
                if (PersonValue(*person, PersonKeys::EMail).isEmpty())
                    SetPersonValue(*person, PersonKeys::EMail, CellValues(value).value(0));
                break;
            // The label is kept until the next phone value. This relies on the label column
            // standing before its value column.
            case TColumn::PhoneLabel: phoneLabel = value; break;
            case TColumn::PhoneValue:
                SetPhone(*person, phoneLabel, CellValues(value).value(0));
                // The label is cleared after use, so a later value without its own label falls
                // back to the first free phone field.
                phoneLabel.clear();
                break;
            case TColumn::HomePhone: SetPersonValue(*person, PersonKeys::HomePhone, value); break;
            case TColumn::WorkPhone: SetPersonValue(*person, PersonKeys::WorkPhone, value); break;
            case TColumn::CellPhone: SetPersonValue(*person, PersonKeys::CellPhone, value); break;
            case TColumn::Work: SetPersonValue(*person, PersonKeys::Work, value); break;
            case TColumn::Title:
                // The title only fills an empty Work field. A company column read later still
                // overwrites it, so the company wins whatever the column order.
                if (PersonValue(*person, PersonKeys::Work).isEmpty())
                    SetPersonValue(*person, PersonKeys::Work, value);
                break;
            case TColumn::Categories:
                // Google's own groups ("* myContacts") are no categories of the user's.
                for (const QString& category : CellValues(value))
                    if (!category.startsWith('*'))
                        categories << category;
                break;
            }
        }
        // Categories from all category columns are joined together. With none, the joined text is
        // empty and nothing is set.
        SetPersonValue(*person, PersonKeys::Categories, categories.join(','));
        // Runs after all cells are read, so a caption and names given in any column order are
        // filled in from each other.
        CompleteNames(*person);
    }
}
