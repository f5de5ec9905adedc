/*
 * Holds the display settings of a graph and moves them between the built-in defaults, the view, a
 * style INI file and the settings block of a graph file. INI reading and writing both walk
 * VisitIniFields: TIniFieldReader parses each entry according to the field's type, and
 * TIniFieldWriter formats each one so the reader gets it back. The binary block goes through
 * VisitSettingsFields with record readers and writers. DeriveFromGraph starts from the defaults,
 * copies the view's options, and then takes a node or link default only where every node or shown
 * link agrees with the first.
 */
#include "settings/TEgoNetDisplaySettings.h"

#include "foundation/StreamError.h"
#include "foundation/ValueReader.h"
#include "foundation/ValueWriter.h"
#include "model/RecordVisitors.h"
#include "model/TEgoNetModel.h"
#include "settings/IDisplaySettingsView.h"
#include "settings/SettingsFields.h"
#include "settings/TIniFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace {

// Section names as they appear in the INI file; renaming one stops existing files from being read.
const QString kGeneral = QStringLiteral("EgoNet Display General Settings");
const QString kNode = QStringLiteral("Node Settings");
const QString kLink = QStringLiteral("Edge Settings");

// ASCII digits and letters only, so other Unicode digits make the value fail to parse.
bool IsHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// Decimal, or hexadecimal after "0x", "0X" or "$" (up to 32 bits, taken as they are).
std::optional<int32_t> ParseIniInteger(const QString& text)
{
    // The view stays null unless a prefix is found, which tells "decimal" apart from "prefix with
    // nothing after it". "0x" alone gives an empty but non-null view; all_of passes on it, toUInt
    // fails, and the result is nullopt.
    QStringView hex;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        hex = QStringView(text).mid(2);
    else if (text.startsWith(QLatin1Char('$')))
        hex = QStringView(text).mid(1);
    bool ok = false;
    if (hex.isNull()) {
        // toInt rejects text outside the int32 range, so for example "3000000000" gives nullopt
        // and the caller's default.
        const int32_t value = text.toInt(&ok, 10);
        return ok ? std::optional<int32_t>(value) : std::nullopt;
    }
    // toUInt alone would also accept blanks, a sign or a second "0x".
    if (!std::all_of(hex.begin(), hex.end(), IsHexDigit))
        return std::nullopt;
    // For example "$1A" gives 26, and "0xFFFFFFFF" gives 4294967295, kept as int32 -1 with the
    // same bits.
    const uint32_t value = hex.toUInt(&ok, 16);
    return ok ? std::optional<int32_t>(int32_t(value)) : std::nullopt;
}

int32_t IniInteger(const TIniFile& ini, const QString& section, const QString& key, int32_t defaultValue)
{
    // A missing key reads as an empty string, which fails to parse and gives the default.
    return ParseIniInteger(ini.ReadString(section, key, QString())).value_or(defaultValue);
}

uint32_t IniColor(const TIniFile& ini, const QString& section, const QString& key, uint32_t defaultValue)
{
    // The default goes in as int32 and the result comes back as uint32, so a colour such as
    // 0xFFFFFFFF keeps all its bits both ways.
    return uint32_t(IniInteger(ini, section, key, int32_t(defaultValue)));
}

uint8_t IniCode(const TIniFile& ini, const QString& section, const QString& key, uint8_t defaultValue)
{
    // The conversion to uint8_t keeps the low eight bits of the parsed value.
    return uint8_t(IniInteger(ini, section, key, defaultValue));
}

bool IniBool(const TIniFile& ini, const QString& section, const QString& key, bool defaultValue)
{
    // Any non-zero number is true, for example "2" or "-1"; text that is not a number gives the
    // default.
    return IniInteger(ini, section, key, defaultValue ? 1 : 0) != 0;
}

// "name,size,colour,style words", as in Tahoma,8,0,fsBold fsItalic. A value whose size or
// colour does not parse, a missing one included, gives the fallback.
TFontData IniFont(const TIniFile& ini, const QString& section, const QString& key, const TFontData& fallback)
{
    // Trace of "Tahoma,8,0,fsBold fsItalic": the first token gives "Tahoma", the next gives "8",
    // then "0", and rest is left as "fsBold fsItalic" for the style words. A missing entry gives
    // an empty name and an empty size, so the result is the fallback.
    QString rest = ini.ReadString(section, key, QString());
    // The last field has no comma after it: it is taken but stays in rest.
    const auto token = [&rest] {
        rest = rest.trimmed();
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        if (comma < 0)
            return rest;
        const QString field = rest.left(comma).trimmed();
        rest.remove(0, comma + 1);
        return field;
    };
    TFontData font;
    font.Name = token();
    const std::optional<int32_t> size = ParseIniInteger(token());
    const std::optional<int32_t> color = ParseIniInteger(token());
    // The result is all or nothing: a bad size or colour discards the name that was read too.
    if (!size || !color)
        return fallback;
    font.Size = *size;
    font.Color = uint32_t(*color);
    font.Style = FontStyleFromWords(rest);
    return font;
}

// What every object after the first shares with the first, the record holding the first
// object's values. With one object, everything.
template <typename Object>
auto SharedWithFirst(const QList<Object*>& objects, const TDisplayDefaults& first)
{
    // The loop starts at 1 because the first object's values are already the record; each &= can
    // only narrow what is shared.
    decltype(objects.front()->Agreement(first)) shared;
    for (qsizetype k = 1; k < objects.size(); ++k)
        shared &= objects[k]->Agreement(first);
    return shared;
}

// Every entry of the display-defaults file but the style, in the file's order, with the field it
// sets and that field's built-in default; reading and writing walk this one list.
template <typename Visitor, typename Settings>
void VisitIniFields(Visitor& v, Settings& s, const TEgoNetDisplaySettings& d)
{
    // The reader uses d to supply defaults; the writer ignores that argument.
    v(kGeneral, "BkColor", s.BkColor, d.BkColor);
    v(kGeneral, "ClusterColor", s.ClusterColor, d.ClusterColor);
    v(kGeneral, "PositionColor", s.PositionColor, d.PositionColor);
    v(kGeneral, "ShowBkImage", s.ShowBkImage, d.ShowBkImage);
    v(kGeneral, "ShowShape", s.ShowShape, d.ShowShape);
    v(kGeneral, "ShowImage", s.ShowImage, d.ShowImage);
    v(kGeneral, "ShowLabel", s.ShowLabel, d.ShowLabel);
    v(kGeneral, "ShowDisabledNodes", s.ShowDisabledNodes, d.ShowDisabledNodes);
    v(kGeneral, "ShowToolTips", s.ShowToolTips, d.ShowToolTips);
    v(kGeneral, "ShowBorders", s.ShowBorders, d.ShowBorders);
    v(kGeneral, "ShowEdges", s.ShowEdges, d.ShowEdges);
    v(kGeneral, "ShowDirections", s.ShowDirections, d.ShowDirections);
    v(kGeneral, "ShowEdgeLabel", s.ShowEdgeLabel, d.ShowEdgeLabel);
    v(kGeneral, "ShowStress", s.ShowStress, d.ShowStress);
    v(kGeneral, "ShowEdgeType", s.ShowEdgeType, d.ShowEdgeType);
    v(kGeneral, "AutoOrganize", s.AutoOrganize, d.AutoOrganize);
    v(kGeneral, "Animation", s.Animation, d.Animation);
    v(kGeneral, "SoundEffects", s.SoundEffects, d.SoundEffects);

    // Node defaults; the entries of each section keep the order they have in the file.
    v(kNode, "nAltColor", s.nAltColor, d.nAltColor);
    v(kNode, "nGrpColor", s.nGrpColor, d.nGrpColor);
    v(kNode, "nShape", s.nShape, d.nShape);
    v(kNode, "nImageID", s.nImageID, d.nImageID);
    v(kNode, "nImageTransparent", s.nImageTransparent, d.nImageTransparent);
    v(kNode, "nHeight", s.nHeight, d.nHeight);
    v(kNode, "nFont", s.nFont, d.nFont);
    v(kNode, "nLbOrientation", s.nLbOrientation, d.nLbOrientation);
    v(kNode, "nSelectionColor", s.nSelectionColor, d.nSelectionColor);

    // Link defaults, written under the "Edge Settings" section.
    v(kLink, "eColor", s.eColor, d.eColor);
    v(kLink, "eWidth", s.eWidth, d.eWidth);
    v(kLink, "eStyle", s.eStyle, d.eStyle);
    v(kLink, "eFont", s.eFont, d.eFont);
    v(kLink, "eHeadColor", s.eHeadColor, d.eHeadColor);
    v(kLink, "eHeadLength", s.eHeadLength, d.eHeadLength);
    v(kLink, "eHeadWidth", s.eHeadWidth, d.eHeadWidth);
    v(kLink, "eWeight", s.eWeight, d.eWeight);
}

// Each field as its kind reads: colours are the only unsigned 32-bit fields, codes the only bytes.
struct TIniFieldReader
{
    // Borrowed, so the reader must not outlive the TIniFile it was made with.
    const TIniFile& Ini;

    void operator()(const QString& section, const char* key, uint32_t& field, uint32_t defaultValue) const
    {
        field = IniColor(Ini, section, QLatin1String(key), defaultValue);
    }
    void operator()(const QString& section, const char* key, int32_t& field, int32_t defaultValue) const
    {
        field = IniInteger(Ini, section, QLatin1String(key), defaultValue);
    }
    void operator()(const QString& section, const char* key, uint8_t& field, uint8_t defaultValue) const
    {
        field = IniCode(Ini, section, QLatin1String(key), defaultValue);
    }
    void operator()(const QString& section, const char* key, bool& field, bool defaultValue) const
    {
        field = IniBool(Ini, section, QLatin1String(key), defaultValue);
    }
    void operator()(const QString& section, const char* key, QString& field, const QString& defaultValue) const
    {
        field = Ini.ReadString(section, QLatin1String(key), defaultValue);
    }
    void operator()(const QString& section, const char* key, TFontData& field, const TFontData& defaultValue) const
    {
        field = IniFont(Ini, section, QLatin1String(key), defaultValue);
    }
    void operator()(const QString& section, const char* key, float& field, float defaultValue) const
    {
        // A value beyond the range of a float would not survive the conversion.
        const double value = Ini.ReadFloat(section, QLatin1String(key), defaultValue);
        // For example 1e39, or a NaN, fails this test and gives the default, because fabs(NaN) <=
        // FLT_MAX is false.
        field = std::fabs(value) <= FLT_MAX ? float(value) : defaultValue;
    }
};

QString HexColor(uint32_t colour)
{
    // Padded to six digits: 255 gives "0x0000FF" and 0xFF999A gives "0xFF999A"; wider values keep
    // all their digits, so 0xFFFFFFFF gives "0xFFFFFFFF".
    return QStringLiteral("0x") + QStringLiteral("%1").arg(colour, 6, 16, QLatin1Char('0')).toUpper();
}

// Each field written so that the reader above gives it back.
struct TIniFieldWriter
{
    // Borrowed like the reader's; SaveToIni owns the file.
    TIniFile& Ini;

    void Write(const QString& section, const char* key, const QString& value) const
    {
        Ini.WriteString(section, QLatin1String(key), value);
    }
    void operator()(const QString& section, const char* key, uint32_t field, uint32_t) const
    {
        Write(section, key, HexColor(field));
    }
    void operator()(const QString& section, const char* key, int32_t field, int32_t) const
    {
        Write(section, key, QString::number(field));
    }
    void operator()(const QString& section, const char* key, uint8_t field, uint8_t) const
    {
        Write(section, key, QString::number(field));
    }
    void operator()(const QString& section, const char* key, bool field, bool) const
    {
        Write(section, key, field ? QStringLiteral("1") : QStringLiteral("0"));
    }
    void operator()(const QString& section, const char* key, const QString& field, const QString&) const
    {
        Write(section, key, field);
    }
    void operator()(const QString& section, const char* key, const TFontData& font, const TFontData&) const
    {
        // Name, size and hex colour in the order IniFont takes them; the style words are added
        // only when there are some.
        QString value = font.Name + QLatin1Char(',') + QString::number(font.Size) + QLatin1Char(',') + HexColor(font.Color);
        if (font.Style != 0)
            value += QLatin1Char(',') + FontStyleWords(font.Style).trimmed();
        Write(section, key, value);
    }
    void operator()(const QString& section, const char* key, float field, float) const
    {
        // Nine significant digits are enough for a float to read back to exactly the same value.
        Write(section, key, QString::number(double(field), 'g', 9));
    }
};

} // namespace

TEgoNetDisplaySettings::TEgoNetDisplaySettings(IDisplaySettingsView* view) : FView(view)
{
    // Defaults are set at once, so the object holds full values even without a view.
    SetDefaults();
}

void TEgoNetDisplaySettings::SetDefaults()
{
    // The base record is reset first; the lines below then set the display-settings values on top
    // of it, and BkImage is cleared.
    static_cast<TDisplayDefaults&>(*this) = TDisplayDefaults();
    StyleName = QStringLiteral("Default");
    BkColor = 0xFFFFFF;
    BkImage = QImage();
    ClusterColor = 0xFF999A;
    PositionColor = 0x009900;
    ShowBkImage = true;
    ShowShape = true;
    ShowImage = false;
    ShowLabel = true;
    ShowDisabledNodes = true;
    ShowToolTips = true;
    ShowBorders = true;
    ShowEdges = true;
    ShowDirections = true;
    ShowEdgeLabel = false;
    ShowStress = false;
    Reserved1 = false;
    Reserved2 = false;
    ShowEdgeType = false;
    AutoOrganize = false;
    Animation = true;
    SoundEffects = false;
    nSelectionColor = 0x0000BF;
    eWeight = 1.0f;
}

// With no view this returns false and leaves every field as it was.
bool TEgoNetDisplaySettings::CaptureFromView()
{
    if (!FView)
        return false;
    // Only the TDisplayOptions slice is replaced wholesale; the node colours come from their own
    // getters.
    static_cast<TDisplayOptions&>(*this) = FView->DisplayOptions();
    nAltColor = FView->AltColor();
    nGrpColor = FView->GrpColor();
    return true;
}

void TEgoNetDisplaySettings::DeriveFromGraph()
{
    // Starting from the defaults means a field the nodes disagree on keeps its built-in value, and
    // with no view only the defaults remain.
    SetDefaults();
    if (!CaptureFromView())
        return;
    const TEgoNetModel& model = FView->Model();

    // Node colours are not derived: they stay as the view has them.
    if (const QList<TOrganizedNode*>& nodes = model.Nodes(); !nodes.isEmpty()) {
        const TEgoNetNode& first = *nodes.front();
        // t is this record with the first node's values, so each other node is compared with the
        // first. For example, three nodes with two shapes leave nShape at its default.
        TDisplayDefaults t = *this;
        t.nShape = first.Shape;
        t.nImageID = first.ImageID;
        t.nImageTransparent = first.ImageTransparent;
        t.nHeight = first.Size;
        t.nLbOrientation = first.LabelOrientation;
        t.nFont = first.Font;
        const TNodeAgreement shared = SharedWithFirst(nodes, t);
        if (shared.Shape)
            nShape = t.nShape;
        if (shared.ImageID)
            nImageID = t.nImageID;
        if (shared.ImageTransparent)
            nImageTransparent = t.nImageTransparent;
        if (shared.Size)
            nHeight = t.nHeight;
        if (shared.LabelOrientation)
            nLbOrientation = t.nLbOrientation;
        if (shared.Font)
            nFont = t.nFont;
    }

    // Only the shown links count; hidden ones do not affect the link defaults.
    if (const QList<TEgoNetEdge*>& links = model.ShownLinks(); !links.isEmpty()) {
        const TEgoNetEdge& first = *links.front();
        TDisplayDefaults t = *this;
        t.eColor = first.Color;
        t.eWidth = first.Width;
        t.eStyle = first.PenStyle;
        t.eFont = first.Font;
        t.eHeadColor = first.HeadColor;
        t.eHeadLength = first.HeadLength;
        t.eHeadWidth = first.HeadWidth;
        const TLinkAgreement shared = SharedWithFirst(links, t);
        if (shared.Color)
            eColor = t.eColor;
        if (shared.Width)
            eWidth = t.eWidth;
        if (shared.Style)
            eStyle = t.eStyle;
        if (shared.Font)
            eFont = t.eFont;
        if (shared.HeadColor)
            eHeadColor = t.eHeadColor;
        if (shared.HeadLength)
            eHeadLength = t.eHeadLength;
        if (shared.HeadWidth)
            eHeadWidth = t.eHeadWidth;
        // The weight is taken only from a single link; with two or more links the default 1.0
        // stays.
        if (links.size() == 1)
            eWeight = first.Strength;
    }
}

bool TEgoNetDisplaySettings::LoadFromIni(const QString& fileName)
{
    // A missing name, a missing file or a directory returns false before any field changes.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return false;
    const TIniFile ini(fileName);
    // A default record built with no view supplies the fallbacks, so missing entries take the
    // built-in values rather than the current ones.
    const TEgoNetDisplaySettings d;

    StyleName = ini.ReadString(QStringLiteral("Style"), QStringLiteral("StyleFile"), d.StyleName);
    if (StyleName.isEmpty())
        StyleName = QFileInfo(fileName).fileName();
    if (const qsizetype dot = StyleName.indexOf(QLatin1Char('.')); dot >= 0)
        StyleName.truncate(dot);

    TIniFieldReader reader{ini};
    VisitIniFields(reader, *this, d);
    // A node drawn with neither shape nor picture would be invisible.
    if (!ShowShape && !ShowImage)
        ShowShape = true;
    return true;
}

bool TEgoNetDisplaySettings::SaveToIni(const QString& fileName, QString& error) const
{
    // Comments and entries the program does not know stay as the file has them.
    TIniFile ini(fileName);
    TIniFieldWriter writer{ini};
    // The record itself is passed as the defaults argument, which the writer ignores.
    VisitIniFields(writer, *this, *this);
    // False when the file cannot be written, with the reason placed in error.
    return ini.UpdateFile(&error);
}

void TEgoNetDisplaySettings::WriteToStream(QIODevice& stream) const
{
    ValueWriter writer(stream);
    TRecordWriter fields(writer);
    // The binary form walks VisitSettingsFields, not the INI list, so the two field lists are kept
    // apart.
    VisitSettingsFields(fields, *this);
    writer.Finish();
}

void TEgoNetDisplaySettings::ReadFromStream(QIODevice& stream)
{
    ValueReader reader(stream);
    try {
        TRecordReader fields(reader);
        // Any stream error inside the block is rethrown with one message; fields read before it
        // keep their new values.
        VisitSettingsFields(fields, *this);
    } catch (const EStreamError&) {
        throw EStreamError(QStringLiteral("Display settings data read error"));
    }
}
