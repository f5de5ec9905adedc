/*
 * Reads vCard text into a model, one person per BEGIN:VCARD … END:VCARD block. Read splits the
 * bytes into physical lines and unfolds them into logical ones, which its finish step sorts into
 * card begins, card ends and properties. ParseProperty splits each property into name, parameters
 * and raw value, and TCardBuilder maps it onto the person it holds between Begin and End. Values
 * that cannot be read, or that have no free field, are left out with a note in notes. A broken
 * card structure throws EImportError with the line where it was found.
 */
#include "exchange/TVCardReader.h"

#include "exchange/ExchangeError.h"
#include "exchange/ImportText.h"
#include "exchange/PersonFields.h"
#include "model/TEgoNetModel.h"

#include <QImage>

#include <cctype>

namespace {

// One content line after unfolding: "group.NAME;PARAM=a,b;BARE:value".
struct TProperty
{
    QByteArray Name;
    // Lowercased TYPE values, bare 2.1 parameters included, so "TEL;CELL;VOICE" gives cell and
    // voice.
    QList<QByteArray> Types;
    QByteArray Encoding;
    QByteArray Charset;
    QByteArray ValueType;
    // Raw bytes after the head's colon; decoding waits until the builder knows the encoding and
    // charset.
    QByteArray Value;
    // The 1-based physical line on which the property began, cited in notes.
    int Line = 0;
};

// Turns "=XX" with two hex digits into that byte, so "A=3DB" gives "A=B"; an "=" in the very last
// position is dropped, and any other "=" is kept as it stands.
QByteArray DecodeQuotedPrintable(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size() && std::isxdigit(uchar(text[i + 1])) &&
            std::isxdigit(uchar(text[i + 2]))) {
            out += char(QByteArray::fromHex(text.mid(i + 1, 2)).at(0));
            i += 2;
        } else if (text[i] != '=' || i + 1 < text.size()) {
            out += text[i];
        }
    }
    return out;
}

// Splits at separators that no backslash escapes, then resolves the escapes.
QStringList SplitValue(const QString& text, QChar separator)
{
    // Starts with one empty part, so empty text gives one empty string and parts.last() always
    // exists.
    QStringList parts(1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // An escaped separator stays text: with ';', "Doe\;Jr;John" gives "Doe;Jr" and "John". A
        // backslash as the last character falls through and is kept.
        if (c == '\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            parts.last() += next == 'n' || next == 'N' ? QChar('\n') : next;
        } else if (c == separator) {
            parts.append(QString());
        } else {
            parts.last() += c;
        }
    }
    return parts;
}

bool HasQuotedPrintable(const QByteArray& head)
{
    // Matches the head in any case, whether written as ENCODING=QUOTED-PRINTABLE or as the bare
    // 2.1 form.
    return head.toUpper().contains("QUOTED-PRINTABLE");
}

TProperty ParseProperty(const QByteArray& line, int lineNumber, const QString& fileName)
{
    // The colon that ends the head is the first one outside a quoted parameter value.
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size() && colon < 0; ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            colon = i;
    }
    // A colon at position 0 leaves no property name, so it is rejected like a missing colon.
    if (colon <= 0)
        throw EImportError(
            fileName, lineNumber,
            QStringLiteral("\"%1\" is not a vCard property (no \":\")").arg(QString::fromUtf8(line.left(60))));
    TProperty property;
    property.Line = lineNumber;
    property.Value = line.mid(colon + 1);
    const QList<QByteArray> head = line.left(colon).split(';');
    property.Name = head.first().trimmed().toUpper();
    // A group prefix goes, so "ITEM1.TEL" is handled as TEL.
    if (const qsizetype dot = property.Name.lastIndexOf('.'); dot >= 0)
        property.Name = property.Name.mid(dot + 1);
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QByteArray param = head[i].trimmed();
        const qsizetype equals = param.indexOf('=');
        // A parameter without "=" is a bare 2.1 type, as in "TEL;HOME:".
        const QByteArray key = equals < 0 ? QByteArray("TYPE") : param.left(equals).toUpper();
        QByteArray value = equals < 0 ? param : param.mid(equals + 1);
        // Quotes are dropped, so TYPE="work,voice" splits the same way as TYPE=work,voice.
        value.replace('"', QByteArray());
        if (key == "TYPE") {
            for (const QByteArray& type : value.split(','))
                property.Types.append(type.trimmed().toLower());
        } else if (key == "ENCODING") {
            property.Encoding = value.toUpper();
        } else if (key == "CHARSET") {
            property.Charset = value;
        } else if (key == "VALUE") {
            property.ValueType = value.toLower();
        }
    }
    // The bare 2.1 forms "BASE64" and "QUOTED-PRINTABLE" are encodings, not types.
    for (const QByteArray& type : std::as_const(property.Types))
        if (type == "base64" || type == "b" || type == "quoted-printable")
            property.Encoding = type.toUpper();
    return property;
}

// Holds the person of the card being read, from Begin until End hands it to the model; FPerson is
// non-null exactly while a card is open.
class TCardBuilder
{
public:
    TCardBuilder(TEgoNetModel& model, const QString& fileName, QStringList& notes)
        : FModel(model)
        , FFileName(fileName)
        , FNotes(notes)
    {
    }

    void Begin(int line)
    {
        // Each new person is placed by the number of nodes the model already holds, which gives
        // every card the next grid position.
        FPerson = new TOrganizedNode(GridPosition(FModel.NodeCount()));
        FBeginLine = line;
    }

    void End()
    {
        CompleteNames(*FPerson);
        // From here the model holds the person; clearing FPerson keeps the destructor from
        // deleting it and ends InCard.
        FModel.AddNode(FPerson);
        FPerson = nullptr;
    }

    // Deletes a card left open when Read throws, since the model never took it.
    ~TCardBuilder() { delete FPerson; }

    bool InCard() const { return FPerson != nullptr; }
    int BeginLine() const { return FBeginLine; }

    // Needs an open card, as FPerson is dereferenced without a check.
    void Take(const TProperty& p)
    {
        TEgoNetNode& person = *FPerson;
        // PHOTO works on the raw bytes, so it bypasses the text decoding below.
        if (p.Name == "PHOTO") {
            TakePhoto(p);
            return;
        }
        const QString text = Text(p);
        // N is last;first;… and only its first two components are kept.
        if (p.Name == "N") {
            const QStringList parts = SplitValue(text, ';');
            SetPersonValue(person, PersonKeys::LastName, parts.value(0));
            SetPersonValue(person, PersonKeys::FirstName, parts.value(1));
        } else if (p.Name == "FN") {
            person.SetCaption(SplitValue(text, ';').join(' '));
        } else if (p.Name == "GENDER" || p.Name == "X-GENDER") {
            SetPersonValue(person, PersonKeys::Sex, SexFromText(text));
        } else if (p.Name == "BDAY") {
            TBirthday birthday;
            if (ParseBirthday(text, birthday))
                SetBirthday(person, birthday);
            else
                Note(p, QStringLiteral("birthday \"%1\" not understood, left out").arg(text));
        } else if (p.Name == "EMAIL") {
            // Only the first EMAIL of a card is kept; later ones are ignored without a note.
            if (PersonValue(person, PersonKeys::EMail).isEmpty())
                SetPersonValue(person, PersonKeys::EMail, SplitValue(text, ';').join(QString()));
        } else if (p.Name == "TEL") {
            TakePhone(p, text);
        } else if (p.Name == "ORG") {
            // ORG keeps only the organisation name and replaces what a TITLE put there, while
            // TITLE fills Work only when it is empty, so ORG wins whichever comes first.
            SetPersonValue(person, PersonKeys::Work, SplitValue(text, ';').value(0));
        } else if (p.Name == "TITLE") {
            if (PersonValue(person, PersonKeys::Work).isEmpty())
                SetPersonValue(person, PersonKeys::Work, SplitValue(text, ';').join(' '));
        } else if (p.Name == "CATEGORIES") {
            // Entries are trimmed and empty ones dropped: "a, ,b" becomes "a,b".
            QStringList categories = SplitValue(text, ',');
            for (QString& c : categories)
                c = c.trimmed();
            categories.removeAll(QString());
            SetPersonValue(person, PersonKeys::Categories, categories.join(','));
        }
    }

private:
    QString Text(const TProperty& p) const
    {
        // Quoted-printable is undone first, so the charset decoding sees the real bytes.
        const QByteArray bytes = p.Encoding == "QUOTED-PRINTABLE" ? DecodeQuotedPrintable(p.Value) : p.Value;
        return DecodeImportedText(bytes, p.Charset);
    }

    void TakePhone(const TProperty& p, const QString& text)
    {
        QString number = SplitValue(text, ';').join(QString()).trimmed();
        // A URI value such as "tel:+1 555" keeps only the number.
        if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
            number = number.mid(4);
        const auto has = [&](const char* type) { return p.Types.contains(QByteArray(type)); };
        QStringList keys;
        // A cell type wins when several types are given. An untyped number goes to the first empty
        // field of cell, home and work, so three untyped TELs fill all three and a fourth one is
        // noted.
        if (has("cell") || has("mobile") || has("iphone"))
            keys << PersonKeys::CellPhone;
        else if (has("work"))
            keys << PersonKeys::WorkPhone;
        else if (has("home"))
            keys << PersonKeys::HomePhone;
        else
            keys << PersonKeys::CellPhone << PersonKeys::HomePhone << PersonKeys::WorkPhone;
        for (const QString& key : std::as_const(keys)) {
            if (PersonValue(*FPerson, key).isEmpty()) {
                SetPersonValue(*FPerson, key, number);
                return;
            }
        }
        Note(p, QStringLiteral("phone \"%1\" left out: its field is taken").arg(number));
    }

    void TakePhoto(const TProperty& p)
    {
        QByteArray data;
        // Base64 is recognised by ENCODING (2.1 BASE64, 3.0 B) or by a data: URI; any other value
        // is taken for a link and left out.
        if (p.Encoding == "B" || p.Encoding == "BASE64") {
            data = QByteArray::fromBase64(p.Value);
        } else if (p.Value.startsWith("data:")) {
            const qsizetype comma = p.Value.indexOf(',');
            // The media part before the comma must end in ";base64", as in
            // "data:image/png;base64,…".
            if (comma < 0 || !p.Value.left(comma).endsWith(";base64")) {
                Note(p, QStringLiteral("picture not in base64, left out"));
                return;
            }
            data = QByteArray::fromBase64(p.Value.mid(comma + 1));
        } else {
            Note(p, QStringLiteral("picture given as a link (%1), left out").arg(QString::fromUtf8(p.Value.left(80))));
            return;
        }
        // The image format is found from the decoded bytes themselves.
        const QImage image = QImage::fromData(data);
        if (image.isNull())
            Note(p, QStringLiteral("picture cannot be read, left out"));
        else
            SetPicture(*FPerson, image);
    }

    void Note(const TProperty& p, const QString& what)
    {
        FNotes << QStringLiteral("%1, line %2: %3").arg(FFileName).arg(p.Line).arg(what);
    }

    TEgoNetModel& FModel;
    QString FFileName;
    QStringList& FNotes;
    TOrganizedNode* FPerson = nullptr;
    int FBeginLine = 0;
};

} // namespace

void TVCardReader::Read(const QByteArray& bytes, const QString& fileName, TEgoNetModel& into, QStringList& notes)
{
    // A UTF-8 byte order mark is dropped so that it cannot precede the first BEGIN:VCARD.
    const QByteArray content = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    // Split at LF alone; the CR of CRLF endings is chopped line by line below.
    const QList<QByteArray> physical = content.split('\n');
    TCardBuilder card(into, fileName, notes);
    int cards = 0;

    // Unfolding: a line that starts with a blank continues the one before; a quoted-printable
    // value that ends in "=" continues on the next line.
    QByteArray line;
    // The 1-based physical line on which the current logical line began; errors and notes cite it.
    int lineNumber = 0;
    // Handles one finished logical line: blank lines are ignored, BEGIN and END match in any case,
    // and any other line must lie inside a card. Cards ended before a throw are already in into.
    const auto finish = [&] {
        if (line.trimmed().isEmpty())
            return;
        const QByteArray upper = line.trimmed().toUpper();
        if (upper == "BEGIN:VCARD") {
            if (card.InCard())
                throw EImportError(
                    fileName, lineNumber,
                    QStringLiteral("BEGIN:VCARD inside the card begun on line %1").arg(card.BeginLine()));
            card.Begin(lineNumber);
        } else if (upper == "END:VCARD") {
            if (!card.InCard())
                throw EImportError(fileName, lineNumber, QStringLiteral("END:VCARD without BEGIN:VCARD"));
            card.End();
            ++cards;
        } else if (!card.InCard()) {
            throw EImportError(
                fileName, lineNumber,
                QStringLiteral("\"%1\" outside BEGIN:VCARD … END:VCARD").arg(QString::fromUtf8(line.left(60))));
        } else {
            card.Take(ParseProperty(line, lineNumber, fileName));
        }
    };
    for (qsizetype i = 0; i < physical.size(); ++i) {
        QByteArray text = physical[i];
        if (text.endsWith('\r'))
            text.chop(1);
        // A line that starts with a blank continues another only when there is a line before it to
        // continue.
        const bool folded = !text.isEmpty() && (text[0] == ' ' || text[0] == '\t') && !line.isEmpty();
        // Checked before ordinary folding: the "=" is removed and the next line appended, minus
        // its leading blank if it is folded too. Only the head before the first colon is searched
        // for the encoding.
        if (line.endsWith('=') && HasQuotedPrintable(line.left(line.indexOf(':')))) {
            line.chop(1);
            line += folded ? text.mid(1) : text;
            continue;
        }
        if (folded) {
            line += text.mid(1);
            continue;
        }
        // A new logical line begins here, so the one collected so far is handled first.
        finish();
        line = text;
        lineNumber = int(i) + 1;
    }
    // The last logical line has no following line to trigger its handling.
    finish();
    // A card still open at the end is reported at its BEGIN line.
    if (card.InCard())
        throw EImportError(fileName, card.BeginLine(), QStringLiteral("the card begun here has no END:VCARD"));
    if (cards == 0)
        throw EImportError(fileName, 1, QStringLiteral("no vCard in the file"));
}
