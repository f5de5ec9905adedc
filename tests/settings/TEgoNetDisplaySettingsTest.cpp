/*
 * Tests TEgoNetDisplaySettings through its binary block. WriteToStream emits the fields in a fixed
 * order and ReadFromStream reads them back, while BlockValues decodes a block with ValueReader
 * alone into one line of text, so each expected string lists the fields in block order. The same
 * record is filled from an INI file by LoadFromIni, written back by SaveToIni, copied from an
 * IDisplaySettingsView by CaptureFromView, or set by DeriveFromGraph from what the view's model
 * shares. FillAll moves every field off its default, so a field a reader forgets or swaps shows up
 * in the compared text. StyleName, PositionColor, the background picture and the reserved values
 * are handled apart because some paths leave them out.
 */
#include "settings/TEgoNetDisplaySettings.h"

#include "foundation/StreamError.h"
#include "foundation/ValueReader.h"
#include "foundation/ValueTags.h"
#include "model/Records.h"
#include "model/TEgoNetModel.h"
#include "settings/IDisplaySettingsView.h"
#include "common/RefusedWrites.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

using TSettings = TEgoNetDisplaySettings;

// The one message every failed block read gives, whether the block was cut, mistyped or garbled.
const QString kReadError = QStringLiteral("Display settings data read error");

// A view whose colours differ from the record's defaults. Its Boolean properties are the bits
// of Flags in block order; by default each is the opposite of the record's default.
struct TFakeView final : IDisplaySettingsView
{
    // The colours differ from each other and from the defaults, so each captured colour shows
    // which property it came from.
    TDisplayOptions DisplayOptions() const override
    {
        const auto bit = [this](int k) { return bool(Flags >> k & 1); };
        return {.BkColor = 0x101010,
                .ClusterColor = 0x505050,
                .PositionColor = 0x606060,
                .nSelectionColor = 0x202020,
                .ShowBkImage = bit(0),
                .ShowShape = bit(1),
                .ShowImage = bit(2),
                .ShowLabel = bit(3),
                .ShowDisabledNodes = bit(4),
                .ShowToolTips = bit(5),
                .ShowBorders = bit(6),
                .ShowEdges = bit(7),
                .ShowDirections = bit(8),
                .ShowEdgeLabel = bit(9),
                .ShowStress = bit(10),
                .ShowEdgeType = bit(11),
                .AutoOrganize = bit(12),
                .Animation = bit(13),
                .SoundEffects = bit(14)};
    }
    // The alternative and group colours come from their own getters rather than from
    // DisplayOptions.
    uint32_t AltColor() const override { return 0x303030; }
    uint32_t GrpColor() const override { return 0x404040; }
    // The derive tests fill this model to give the record nodes and links to compare.
    const TEgoNetModel& Model() const override { return FModel; }

    // Bits 2, 9 to 12 and 14 are set, giving F F T F F F F F F T T, then the two reserved F F,
    // then T T F T, where the record's default is T T F T T T T T T F F, F F, F F T F.
    uint32_t Flags = 0b101'1110'0000'0100;
    TEgoNetModel FModel;
};

// Every block field away from its default and from the others.
void FillAll(TSettings& s)
{
    s.BkColor = 0xA1B2C3;
    // All 32 bits set, so a colour kept only in part would show.
    s.ClusterColor = 0xFFFFFFFF;
    // A 3 by 2 picture with one odd pixel, checked again after the round trip.
    s.BkImage = QImage(3, 2, QImage::Format_RGB32);
    s.BkImage.fill(qRgb(10, 20, 30));
    s.BkImage.setPixel(2, 1, qRgb(250, 128, 1));
    // In block order with the reserved flags included, so bit i of the mask below sets flag i.
    bool* flags[] = {&s.ShowBkImage, &s.ShowShape, &s.ShowImage, &s.ShowLabel, &s.ShowDisabledNodes,
                     &s.ShowToolTips, &s.ShowBorders, &s.ShowEdges, &s.ShowDirections, &s.ShowEdgeLabel,
                     &s.ShowStress, &s.Reserved1, &s.Reserved2, &s.ShowEdgeType, &s.AutoOrganize, &s.Animation,
                     &s.SoundEffects};
    // Reading the mask from bit 0 up gives F T T F T T F F T F T T T F T F T, the sequence the
    // round trip expects.
    for (size_t i = 0; i < std::size(flags); ++i)
        *flags[i] = (0b1'0101'1101'0011'0110u >> i) & 1;
    // Negative, so BlockValues shows it as the unsigned fffe1dc0.
    s.Reserved3 = -123456;
    s.nAltColor = 0x010203;
    s.nGrpColor = 0x040506;
    s.nShape = 11;
    s.nImageID = "DEADBEEF";
    s.nImageTransparent = true;
    s.nHeight = 300;
    // A non-ASCII name and two style bits test how strings and styles are encoded.
    s.nFont = {QString::fromUtf8("Gen\xc3\xa8ve"), 13, 0x070809, TFontData::fsItalic | TFontData::fsUnderline};
    s.nLbOrientation = 3;
    s.nSelectionColor = 0x0A0B0C;
    s.eColor = 0x0D0E0F;
    s.eWidth = 5;
    s.eStyle = 4;
    s.eFont = {"Courier", 9, 0x111213, TFontData::fsBold | TFontData::fsStrikeOut};
    s.eHeadColor = 0x141516;
    s.eHeadLength = 17;
    s.eHeadWidth = 6;
    // 0.375 is exact in a float, so it prints unchanged.
    s.eWeight = 0.375f;
}

QByteArray Block(const TSettings& s)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before WriteToStream; the bytes grow in the array it
    // wraps.
    buffer.open(QIODevice::WriteOnly);
    s.WriteToStream(buffer);
    return bytes;
}

// The message of reading bytes into s, or empty on success.
QString ReadBlock(QByteArray bytes, TSettings& s)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        // Fields are set as they are read, so a throw leaves the ones before the fault already
        // filled.
        s.ReadFromStream(buffer);
    } catch (const EStreamError& e) {
        return e.Message();
    }
    return QString();
}

// The block's values as text, read without the record: integers in hexadecimal, Booleans as
// T or F, strings quoted, the picture as its size.
QString BlockValues(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ValueReader r(buffer);
    QStringList values;
    while (true) {
        r.Finish();
        if (buffer.atEnd())
            return values.join(QLatin1Char(' '));
        // Any tag not matched below is read as an integer and shown as unsigned hexadecimal, e.g.
        // 300 as 12c.
        const uint8_t tag = r.PeekTag();
        // A picture record is shown only as its size, so an empty picture lists as pic0x0.
        if (tag == 'T') {
            const QImage picture = ReadPictureRecord(r);
            values << QStringLiteral("pic%1x%2").arg(picture.width()).arg(picture.height());
        } else if (tag == ValueTag::True || tag == ValueTag::False)
            values << (r.ReadBoolean() ? "T" : "F");
        else if (tag == ValueTag::Single)
            values << QString::number(r.ReadSingle());
        else if (tag == ValueTag::ShortString || tag == ValueTag::Utf8String)
            values << '"' + r.ReadString() + '"';
        else
            values << QString::number(uint32_t(r.ReadInteger()), 16);
    }
}

} // namespace

TEST(TEgoNetDisplaySettings, DefaultsAndSetDefaults)
{
    TSettings s;
    // A record made without a view has none.
    EXPECT_EQ(s.View(), nullptr);
    EXPECT_EQ(s.StyleName, "Default");
    EXPECT_EQ(s.PositionColor, 0x009900u);
    // The default block in order: background, cluster colour, empty picture, the 17 Booleans,
    // Reserved3 (0), then the node values and the edge values.
    EXPECT_EQ(BlockValues(Block(s)),
              "ffffff ff999a pic0x0 T T F T T T T T T F F F F F F T F 0 ccff 8f00bf 2 \"00000000\" F e "
              "\"Tahoma\" 8 0 \"\" 2 bf d68200 1 0 \"Tahoma\" 7 975300 \"\" d68200 a 3 1");

    FillAll(s);
    s.StyleName = "Dark";
    s.SetDefaults();
    // The expected record differs from a fresh one only in Reserved3, which SetDefaults leaves
    // alone.
    TSettings expected;
    expected.Reserved3 = -123456;
    EXPECT_EQ(Block(s), Block(expected)) << "all but Reserved3";
    EXPECT_EQ(s.StyleName, "Default");
}

TEST(TEgoNetDisplaySettings, BlockRoundTripsEveryFieldInTableOrder)
{
    TSettings s;
    FillAll(s);
    s.StyleName = "Classic";
    s.PositionColor = 0x123456;
    const QByteArray bytes = Block(s);
    // Each FillAll value appears in hex, e.g. height 300 as 12c, font size 13 as d and head length
    // 17 as 11; a font's styles come as one string of words, each after a space.
    EXPECT_EQ(BlockValues(bytes),
              QString::fromUtf8("a1b2c3 ffffffff pic3x2 F T T F T T F F T F T T T F T F T fffe1dc0 10203 40506 b "
                                "\"DEADBEEF\" T 12c \"Gen\xc3\xa8ve\" d 70809 \" fsItalic fsUnderline\" 3 a0b0c "
                                "d0e0f 5 4 \"Courier\" 9 111213 \" fsBold fsStrikeOut\" 141516 11 6 0.375"));

    TSettings read;
    ASSERT_EQ(ReadBlock(bytes, read), "");
    // Writing the read record again gives the same bytes, so no field is lost or moved.
    EXPECT_EQ(Block(read), bytes);
    EXPECT_EQ(read.BkImage.pixel(2, 1), qRgb(250, 128, 1));
    EXPECT_EQ(read.StyleName, "Default") << "not in the block";
    EXPECT_EQ(read.PositionColor, 0x009900u) << "not in the block";

    // An empty background in the block clears the picture the record had.
    ASSERT_EQ(ReadBlock(Block(TSettings()), read), "");
    EXPECT_TRUE(read.BkImage.isNull());

    // The block ends exactly where the next reader starts.
    QByteArray followed = bytes + QByteArray("\x06\x04tail", 6);
    QBuffer buffer(&followed);
    buffer.open(QIODevice::ReadOnly);
    // The appended bytes form one string value; a fresh ValueReader reading "tail" right after the
    // block shows that the block reader took no byte past its end.
    read.ReadFromStream(buffer);
    EXPECT_EQ(ValueReader(buffer).ReadString(), "tail");
}

TEST(TEgoNetDisplaySettings, DamagedBlocks)
{
    TSettings s;
    FillAll(s);
    const QByteArray good = Block(s);
    // Every proper prefix, from empty up to one byte short, gives the same read error.
    for (qsizetype n = 0; n < good.size(); ++n) {
        TSettings read;
        ASSERT_EQ(ReadBlock(good.left(n), read), kReadError) << "cut at " << n;
    }

    // B25, the image identifier, as an integer: what came before stays read.
    QByteArray wrongKind = good;
    // Finds the tag and length bytes in front of the identifier and replaces the tag with
    // Integer8, so the reader meets a value of the wrong kind there.
    wrongKind[wrongKind.indexOf("\x06\x08" "DEADBEEF")] = char(ValueTag::Integer8);
    TSettings read;
    EXPECT_EQ(ReadBlock(wrongKind, read), kReadError);
    // The shape and picture come before the identifier and were set before the throw; the
    // identifier keeps the fresh record's default.
    EXPECT_EQ(read.nShape, 11);
    EXPECT_EQ(read.BkImage.size(), QSize(3, 2));
    EXPECT_EQ(read.nImageID, "00000000");

    // A fixed seed makes a failing round repeat.
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = good;
        // Three random bytes are overwritten, so a read may succeed or fail; it must end only in
        // success or the one read error. The same record is reused across rounds.
        for (int c = 0; c < 3; ++c)
            bytes[qsizetype(random() % uint32_t(bytes.size()))] = char(random());
        const QString message = ReadBlock(bytes, read);
        ASSERT_TRUE(message.isEmpty() || message == kReadError) << "round " << round;
    }
}

// INI reading

namespace {

// Writes the given text as an INI file in a temporary directory that is removed with the fixture.
class TIniSettingsTest : public ::testing::Test
{
protected:
    QString Ini(const QByteArray& text, const QString& name = QStringLiteral("enDispSettings.ini"))
    {
        const QString path = FDir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        return path;
    }

    QTemporaryDir FDir;
};

} // namespace

TEST_F(TIniSettingsTest, FileMissingOrEmpty)
{
    TSettings s;
    FillAll(s);
    s.StyleName = "Mine";
    const QByteArray before = Block(s);
    // A missing file, an empty path and a directory are each refused, and the record, StyleName
    // included, is left as it was.
    EXPECT_FALSE(s.LoadFromIni(FDir.filePath("absent.ini")));
    EXPECT_FALSE(s.LoadFromIni(QString()));
    EXPECT_FALSE(s.LoadFromIni(FDir.path()));
    EXPECT_EQ(Block(s), before);
    EXPECT_EQ(s.StyleName, "Mine");

    // An empty file gives the defaults of everything it could hold.
    ASSERT_TRUE(s.LoadFromIni(Ini("")));
    TSettings expected;
    expected.BkImage = s.BkImage;
    expected.Reserved1 = s.Reserved1;
    expected.Reserved2 = s.Reserved2;
    expected.Reserved3 = s.Reserved3;
    EXPECT_EQ(Block(s), Block(expected));
    EXPECT_EQ(s.StyleName, "Default");
}

TEST_F(TIniSettingsTest, EveryKey)
{
    TSettings s;
    // Section and key names match in any case, as [node settings] and NSHAPE show. Numbers may be
    // decimal or use a 0x or $ hex prefix, and any nonzero Boolean is true, as ShowStress=5 shows.
    ASSERT_TRUE(s.LoadFromIni(Ini("[EgoNet Display General Settings]\n"
                                  "BkColor=0x123456\nClusterColor=$ABCDEF\nPositionColor=-1\nShowBkImage=0\n"
                                  "ShowShape=0\nShowImage=1\nShowLabel=0\nShowDisabledNodes=0\nShowToolTips=0\n"
                                  "ShowBorders=0\nShowEdges=0\nShowDirections=0\nShowEdgeLabel=1\nShowStress=5\n"
                                  "ShowEdgeType=1\nAutoOrganize=1\nAnimation=0\nSoundEffects=1\n"
                                  "[node settings]\n"
                                  "nAltColor=1\nnGrpColor=2\nNSHAPE=266\nnImageID= 0012AB34 \nnImageTransparent=1\n"
                                  "nHeight=20\nnFont=Arial, 10, 255, fsBold fsUnderline\nnLbOrientation=0\n"
                                  "nSelectionColor=3\n"
                                  "[Edge Settings]\n"
                                  "eColor=4\neWidth=5\neStyle=3\neFont=Courier,6,0x10,fsItalic\neHeadColor=7\n"
                                  "eHeadLength=8\neHeadWidth=9\neWeight=0.25\n")));
    // NSHAPE=266 comes back as a (10), so only the low byte is kept; the spaces around the image
    // identifier are trimmed.
    EXPECT_EQ(BlockValues(Block(s)),
              "123456 abcdef pic0x0 F F T F F F F F F T T F F T T F T 0 1 2 a \"0012AB34\" T 14 "
              "\"Arial\" a ff \" fsBold fsUnderline\" 0 3 4 5 3 \"Courier\" 6 10 \" fsItalic\" 7 8 9 0.25");
    // -1 is read as 0xFFFFFFFF.
    EXPECT_EQ(s.PositionColor, 0xFFFFFFFFu);
}

TEST_F(TIniSettingsTest, UnreadableValuesGiveDefaults)
{
    TSettings s;
    // Each value below is unreadable or out of range, so its field falls back to its default.
    ASSERT_TRUE(s.LoadFromIni(Ini("[EgoNet Display General Settings]\n"
                                  "BkColor=red\nShowShape=0\nShowImage=0\nAnimation=no\n"
                                  "[Node Settings]\nnHeight=0X7FFFFFFF\nnShape=$-1\n"
                                  "[Edge Settings]\neWidth=0x 3\neHeadWidth=0x1FFFFFFFF\neWeight=1e300\n")));
    EXPECT_EQ(s.BkColor, 16777215u);
    // With both ShowShape and ShowImage at 0, ShowImage keeps its 0 and ShowShape is forced on.
    EXPECT_TRUE(s.ShowShape) << "never neither shape nor picture";
    EXPECT_FALSE(s.ShowImage);
    EXPECT_TRUE(s.Animation);
    // An upper-case 0X prefix is accepted, and 0x7FFFFFFF fits the field.
    EXPECT_EQ(s.nHeight, 0x7FFFFFFF);
    // A sign after $ is not read as hex, so nShape takes its default 2.
    EXPECT_EQ(s.nShape, 2);
    // A space after the prefix makes the value unreadable, giving the default 1.
    EXPECT_EQ(s.eWidth, 1);
    EXPECT_EQ(s.eHeadWidth, 3) << "beyond 32 bits";
    EXPECT_EQ(s.eWeight, 1.0f) << "beyond the range of a float";
    EXPECT_EQ(s.eFont, (TFontData{"Tahoma", 7, 0x975300, 0})) << "missing font";
}

TEST_F(TIniSettingsTest, StyleName)
{
    TSettings s;
    const auto styleOf = [&](const char* text, const char* file) {
        EXPECT_TRUE(s.LoadFromIni(Ini(text, file)));
        return s.StyleName;
    };
    // With StyleFile empty, the style is the INI file's own name up to its first dot; otherwise it
    // is the StyleFile value up to its first dot, or the whole value if it has no dot; a file
    // without [Style] gives Default.
    EXPECT_EQ(styleOf("[Style]\nStyleFile=\n", "Dark.ini"), "Dark");
    EXPECT_EQ(styleOf("[Style]\nStyleFile=\n", "Night.blue.ini"), "Night");
    EXPECT_EQ(styleOf("[Style]\nStyleFile=Classic.ini\n", "a.ini"), "Classic");
    EXPECT_EQ(styleOf("[Style]\nStyleFile=NoDot\n", "b.ini"), "NoDot");
    EXPECT_EQ(styleOf("", "c.ini"), "Default");
}

TEST_F(TIniSettingsTest, Fonts)
{
    // The node font's fallback when its value can't be read; the edge font has another one.
    const TFontData fallback{"Tahoma", 8, 0, 0};
    const struct
    {
        const char* Value;
        TFontData Expected;
    } cases[] = {
        {"Arial,ten,0,fsBold", fallback},
        {"Arial,10,black", fallback},
        {"", fallback},
        {" Times New Roman , 11 , $FF , fsStrikeOut fsBold ",
         {"Times New Roman", 11, 255, TFontData::fsBold | TFontData::fsStrikeOut}},
        // Style words are case-sensitive substrings of everything after the third comma.
        {"A,1,2,fsbold xfsItalicx,fsUnderline", {"A", 1, 2, TFontData::fsItalic | TFontData::fsUnderline}},
        // Without a further comma the last field is taken again.
        {"A,9", {"A", 9, 9, 0}},
    };
    TSettings s;
    for (const auto& c : cases) {
        // The font is set away from both the fallback and the expected value before each load, so
        // an ignored key would show.
        s.nFont = {"Old", 99, 99, TFontData::fsBold};
        ASSERT_TRUE(s.LoadFromIni(Ini(QByteArray("[Node Settings]\nnFont=") + c.Value)));
        EXPECT_EQ(s.nFont, c.Expected) << c.Value;
    }
    // An unreadable edge font falls back to Tahoma 7 with colour 0x975300, not to the node
    // fallback.
    ASSERT_TRUE(s.LoadFromIni(Ini("[Edge Settings]\neFont=Arial,x,0,fsBold\n")));
    EXPECT_EQ(s.eFont, (TFontData{"Tahoma", 7, 0x975300, 0}));
}

// Capturing and deriving

TEST(TEgoNetDisplaySettingsView, CaptureTakesEveryViewProperty)
{
    TSettings alone;
    FillAll(alone);
    const QByteArray before = Block(alone);
    // Without a view, capture returns false and changes nothing.
    EXPECT_FALSE(alone.CaptureFromView());
    EXPECT_EQ(Block(alone), before);

    TFakeView view;
    TSettings s(&view);
    EXPECT_EQ(s.View(), &view);
    ASSERT_TRUE(s.CaptureFromView());
    // PositionColor comes from the view even though it is not in the block.
    EXPECT_EQ(s.PositionColor, 0x606060u);
    // The view gives the colours and flags; the node and edge values it has no property for keep
    // their defaults.
    EXPECT_EQ(BlockValues(Block(s)),
              "101010 505050 pic0x0 F F T F F F F F F T T F F T T F T 0 303030 404040 2 \"00000000\" F e "
              "\"Tahoma\" 8 0 \"\" 2 202020 d68200 1 0 \"Tahoma\" 7 975300 \"\" d68200 a 3 1");
    // One property at a time, so that no two of them can be mixed up.
    for (int k = 0; k < 15; ++k) {
        // Exactly one property is on, so its T must appear at position k among the 15 non-reserved
        // Booleans.
        view.Flags = 1u << k;
        s.CaptureFromView();
        // Tokens 3 to 19 are the 17 Booleans; removing 11 and 12 leaves the 15 view properties.
        QStringList flags = BlockValues(Block(s)).section(' ', 3, 19).split(' ');
        flags.remove(11, 2); // the reserved ones
        EXPECT_EQ(flags.join(""), QString(15, 'F').replace(k, 1, 'T')) << "view property " << k;
    }
}

TEST(TEgoNetDisplaySettingsView, DeriveWithoutNodesOrLinksOrView)
{
    TFakeView view;
    TSettings s(&view);
    FillAll(s);
    // With no nodes or links, deriving gives the same block as a fresh record captured from the
    // view; only Reserved3 stays from before.
    s.DeriveFromGraph();
    TSettings expected(&view);
    expected.Reserved3 = s.Reserved3;
    expected.CaptureFromView();
    EXPECT_EQ(Block(s), Block(expected));

    TSettings alone;
    FillAll(alone);
    // Without a view, deriving resets everything but Reserved3 to the defaults.
    alone.DeriveFromGraph();
    TSettings defaults;
    defaults.Reserved3 = alone.Reserved3;
    EXPECT_EQ(Block(alone), Block(defaults));
}

TEST(TEgoNetDisplaySettingsView, DeriveTakesWhatAllNodesOrAllShownLinksShare)
{
    TFakeView view;
    TEgoNetModel& model = view.FModel;
    // The three nodes agree on shape, size, image and transparency, but node 2 has another font
    // size and label orientation; their colours and enabled states differ as well.
    for (int i = 0; i < 3; ++i) {
        TOrganizedNode* node = model.NewNode(QPoint(i * 10, 0), QString());
        node->Shape = 9;
        node->Size = 20;
        node->ImageID = "0000ABCD";
        node->ImageTransparent = true;
        node->Font = {"Arial", i == 2 ? 9 : 8, 0, 0};
        node->LabelOrientation = uint8_t(i == 2 ? 0 : 3);
        node->Color = 0x100u * uint32_t(i);
        node->Enabled = i != 1;
    }
    TEgoNetEdge* shown = model.NewLink(model.GetNode(0), model.GetNode(1), "friend", "");
    TEgoNetEdge* other = model.NewLink(model.GetNode(1), model.GetNode(0), "colleague", "");
    // Both links share the pen, font and head settings but differ in colour, width and strength.
    for (TEgoNetEdge* link : {shown, other}) {
        link->Strength = link == shown ? 0.75f : 0.125f;
        link->Width = link == shown ? 4 : 7;
        link->Color = link == shown ? 0xFF : 0xFF0000;
        link->PenStyle = 2;
        link->Font = {"Arial", 6, 0xAAAAAA, TFontData::fsUnderline};
        link->HeadColor = 0xBBBBBB;
        link->HeadLength = 12;
        link->HeadWidth = 5;
    }
    // Only friend links are shown, so the colleague link is left out.
    model.SetShownLinkTypes({"friend"});
    TSettings s(&view);
    // From token 21 on, which starts at nAltColor after the Booleans and Reserved3, a value the
    // nodes disagree on gets its default, here Tahoma 8 and orientation 2.
    s.DeriveFromGraph();
    // From the alternative colour on: node colours come from the view, the last node's label
    // position and font differ; the one shown link gives its look and strength.
    EXPECT_EQ(BlockValues(Block(s)).section(' ', 21),
              "303030 404040 9 \"0000ABCD\" T 14 \"Tahoma\" 8 0 \"\" 2 202020 "
              "ff 4 2 \"Arial\" 6 aaaaaa \" fsUnderline\" bbbbbb c 5 0.75");

    // The star shows every link type, and deleting node 2 leaves two nodes that agree on Arial 8
    // and orientation 3.
    model.SetShownLinkTypes({"*"});
    model.DeleteNode(model.GetNode(2));
    // The two shown links disagree in colour, width and strength, which fall back to d68200, 1 and
    // 1, while the pen style, font and head values they share are kept.
    s.DeriveFromGraph();
    EXPECT_EQ(BlockValues(Block(s)).section(' ', 21),
              "303030 404040 9 \"0000ABCD\" T 14 \"Arial\" 8 0 \"\" 3 202020 "
              "d68200 1 2 \"Arial\" 6 aaaaaa \" fsUnderline\" bbbbbb c 5 1")
        << "two nodes that agree; two links differing in colour, width and strength";
}

TEST_F(TIniSettingsTest, SavedValuesReadBackAndTheFilesOtherLinesStay)
{
    TSettings saved;
    FillAll(saved);
    saved.PositionColor = 0x1F2E3D;
    // The file holds a comment, a style line, a node key to overwrite and a key the record does
    // not know.
    const QString path = Ini("; my notes\n[Style]\nStyleFile=Mine\n[Node Settings]\nnShape=0\nMyKey=kept\n");
    QString error;
    // SaveToIni reports a failure through error.
    ASSERT_TRUE(saved.SaveToIni(path, error)) << error.toStdString();

    TSettings read;
    ASSERT_TRUE(read.LoadFromIni(path));
    // The picture and the reserved values are no display defaults.
    read.BkImage = saved.BkImage;
    read.Reserved1 = saved.Reserved1;
    read.Reserved2 = saved.Reserved2;
    read.Reserved3 = saved.Reserved3;
    // The fields are compared as text, so a mismatch shows which one differs.
    EXPECT_EQ(BlockValues(Block(read)), BlockValues(Block(saved)));
    EXPECT_EQ(read.PositionColor, 0x1F2E3Du);
    // The saved record's StyleName was Default, yet Mine is read back, so the file's StyleFile
    // line survived the save.
    EXPECT_EQ(read.StyleName, "Mine");

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith("; my notes\n"));
    EXPECT_TRUE(text.contains("MyKey=kept\n"));
    // Colours are written with a 0x prefix.
    EXPECT_TRUE(text.contains("BkColor=0xA1B2C3\n"));
    // The old nShape line is replaced, not written a second time.
    EXPECT_EQ(text.count("nShape="), 1);
}

TEST_F(TIniSettingsTest, AFailedSaveSaysWhyAndKeepsTheOldFile)
{
    const QByteArray old = "[Edge Settings]\neWidth=7\n";
    const QString path = Ini(old);
    TSettings s;
    QString error;
    {
        // SaveToIni must fail inside this scope.
        TRefusedWrites refused;
        EXPECT_FALSE(s.SaveToIni(path, error));
    }
    EXPECT_FALSE(error.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old content is left untouched.
    EXPECT_EQ(file.readAll(), old);
    // No other file, hidden ones included, is left in the directory after the failed save.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"enDispSettings.ini"});
}
