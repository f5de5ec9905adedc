/*
 * Reads the whole file once in the constructor, decodes it as UTF-8 with Windows-1252 for each run
 * of bytes that is not UTF-8, and Parse splits it into sections of lines kept in file order. Each
 * line is either an entry with its trimmed key and value, or other text that is kept but never
 * read. Every reader goes through FindSection and FindValue, which take the first case-insensitive
 * match, and the typed readers all build on ReadString. Writes only change these lines in memory;
 * UpdateFile rebuilds the text from them with the file's own line break and replaces the file with
 * it as UTF-8.
 */
#include "settings/TIniFile.h"

#include "foundation/AtomicFileWriter.h"
#include "foundation/Cp1252.h"

#include <QFile>
#include <QStringView>

#include <cmath>

namespace {

// The length of the valid UTF-8 sequence at p[0], or 0 when the bytes there are not one
// (overlong forms, surrogates and values beyond U+10FFFF included).
int Utf8SequenceLength(const uchar* p, qsizetype available)
{
    const uchar lead = p[0];
    int length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    // Lead bytes 110xxxxx, 1110xxxx and 11110xxx start two-, three- and four-byte sequences; a
    // continuation byte or any other lead is no sequence start.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (available < length)
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (p[k] & 0x3F);
    }
    // For example, C0 80 decodes to 0, below smallest, so it is overlong; ED A0 80 decodes to
    // 0xD800, a surrogate; F4 90 80 80 decodes to 0x110000, which is too large.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// UTF-8, where every byte that is not part of a valid sequence is read as Windows-1252, so a
// file saved by an older 8-bit editor still reads as its author meant.
QString DecodeIniText(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    QString text;
    text.reserve(n);
    // The first run starts at 0, where fromUtf8 drops a byte order mark.
    qsizetype i = 0;
    qsizetype utf8Start = 0;
    // ASCII bytes and valid sequences only advance i and stay in the pending UTF-8 run from
    // utf8Start. A bad byte flushes that run and starts a Windows-1252 run.
    while (i < n) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = Utf8SequenceLength(p + i, n - i);
        if (length > 0) {
            i += length;
            continue;
        }
        text += QString::fromUtf8(bytes.constData() + utf8Start, i - utf8Start);
        const qsizetype start = i;
        // The Windows-1252 run ends at an ASCII byte or at the start of a valid sequence, so UTF-8
        // decoding resumes right after it.
        while (i < n && p[i] >= 0x80 && Utf8SequenceLength(p + i, n - i) == 0)
            ++i;
        text += DecodeCp1252(bytes.constData() + start, i - start);
        utf8Start = i;
    }
    // Without bad bytes this one call decodes the whole buffer from 0.
    text += QString::fromUtf8(bytes.constData() + utf8Start, n - utf8Start);
    return text;
}

// Used for every section and key name comparison.
bool SameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A written key or value therefore cannot start a new line that a later read would parse as
// another entry or section.
QString OneLine(const QString& text)
{
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line.trimmed();
}

} // namespace

// An unopenable file leaves FSections empty; FFileName is still kept, so UpdateFile can create the
// file.
TIniFile::TIniFile(const QString& fileName) : FFileName(fileName)
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        Parse(DecodeIniText(file.readAll()));
}

void TIniFile::Parse(const QString& text)
{
    // Only the first line break is looked at. The firstBreak > 0 test keeps a break at position 0
    // from indexing before the text.
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
    if (firstBreak > 0 && text[firstBreak - 1] == QLatin1Char('\r'))
        FLineBreak = QStringLiteral("\r\n");

    // Splits on LF only; a CR left at a line's end is removed by trimmed().
    for (QStringView raw : QStringView(text).tokenize(u'\n')) {
        const QStringView line = raw.trimmed();
        // Blank lines carry nothing; UpdateFile separates sections with one of its own.
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.lastIndexOf(u']');
            // "[" alone gives -1 and is stored as an ordinary line. Text after the last "]" is
            // dropped, so "[a]x" names section "a".
            if (close > 0) {
                FSections.push_back({line.mid(1, close - 1).trimmed().toString(), true, {}});
                continue;
            }
        }
        // Lines before any header go into a headerless section, which FindSection never matches:
        // they survive a rewrite but cannot be read.
        if (FSections.empty())
            FSections.push_back({QString(), false, {}});
        std::vector<TLine>& lines = FSections.back().Lines;
        const qsizetype equals = line.indexOf(u'=');
        const QStringView key = equals < 0 ? QStringView() : line.left(equals).trimmed();
        // "a = b " becomes key "a" with value "b". A line with no "=", one starting with "=", or a
        // ";" line even if it holds "=" is kept as plain text.
        if (line.startsWith(u';') || key.isEmpty())
            lines.push_back({line.toString(), QString(), false});
        else
            lines.push_back({key.toString(), line.mid(equals + 1).trimmed().toString(), true});
    }
}

const TIniFile::TSection* TIniFile::FindSection(const QString& name) const
{
    // A later section with the same name is never reached by reads or writes.
    for (const TSection& section : FSections)
        if (section.HasHeader && SameName(section.Name, name))
            return &section;
    return nullptr;
}

TIniFile::TSection* TIniFile::FindSection(const QString& name)
{
    // The non-const overload reuses the const search; the cast is sound because this object is not
    // const.
    return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

const QString* TIniFile::FindValue(const QString& section, const QString& key) const
{
    const TSection* found = FindSection(section);
    if (!found)
        return nullptr;
    for (const TLine& line : found->Lines)
        if (line.IsEntry && SameName(line.Key, key))
            return &line.Value;
    return nullptr;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    if (const TSection* found = FindSection(section))
        for (const TLine& line : found->Lines)
            if (line.IsEntry)
                keys.append(line.Key);
    return keys;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QString* value = FindValue(section, key);
    if (!value)
        return defaultValue;
    const qsizetype n = value->size();
    // Quotes come off only when both ends hold the same quote: 'x' reads x, "x' stays as written,
    // and a single " stays as it is.
    if (n >= 2 && (value->front() == QLatin1Char('"') || value->front() == QLatin1Char('\''))
        && value->back() == value->front())
        return value->mid(1, n - 2);
    return *value;
}

int32_t TIniFile::ReadInteger(const QString& section, const QString& key, int32_t defaultValue) const
{
    bool ok = false;
    // A missing key reads as an empty string, which fails to convert, so the default is returned.
    // An out-of-range value such as 2147483648 also fails and gives the default.
    const int32_t value = ReadString(section, key, QString()).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    // The default is passed as 1 or 0, so a missing or non-integer value such as "true" gives
    // defaultValue, while "2" reads true.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double defaultValue) const
{
    bool ok = false;
    const double value = ReadString(section, key, QString()).toDouble(&ok);
    // The value is parsed with "." as the decimal separator; a value that parses to an infinity or
    // NaN is rejected here.
    return ok && std::isfinite(value) ? value : defaultValue;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QString k = OneLine(key);
    if (k.isEmpty())
        return;
    const QString v = OneLine(value);
    // The section is added only after the key passed its check, so an empty key creates no
    // section.
    TSection* found = AddSection(section);
    for (TLine& line : found->Lines) {
        if (line.IsEntry && SameName(line.Key, k)) {
            // Only the value changes; the entry keeps the key spelling it already had.
            line.Value = v;
            return;
        }
    }
    found->Lines.push_back({k, v, true});
}

TIniFile::TSection* TIniFile::AddSection(const QString& section)
{
    if (TSection* found = FindSection(section))
        return found;
    // Appending can move the vector's elements, so a section pointer taken earlier must not be
    // used afterwards.
    FSections.push_back({OneLine(section), true, {}});
    return &FSections.back();
}

void TIniFile::EraseSection(const QString& section)
{
    // Never removes the headerless lines at the top of the file.
    std::erase_if(FSections, [&](const TSection& s) { return s.HasHeader && SameName(s.Name, section); });
}

bool TIniFile::UpdateFile(QString* error) const
{
    QString text;
    for (const TSection& section : FSections) {
        if (section.HasHeader) {
            // Puts one blank line before every header except one that starts the text, replacing
            // the blank lines that Parse dropped.
            if (!text.isEmpty())
                text += FLineBreak;
            text += QLatin1Char('[') + section.Name + QLatin1Char(']') + FLineBreak;
        }
        for (const TLine& line : section.Lines) {
            text += line.Key;
            if (line.IsEntry)
                text += QLatin1Char('=') + line.Value;
            text += FLineBreak;
        }
    }
    QString reason;
    // Settings and recovery notes name the user's files and people: the user's alone.
    const bool written = WriteFileAtomically(FFileName, text.toUtf8(), reason, TNewFile::OwnerOnly);
    // error receives the reason even when the write succeeded.
    if (error)
        *error = reason;
    return written;
}
