/*
 * Tests for the node and link model objects. They cover the defaults of new persons and links,
 * random IDs, the shared built-in pictures and selection time stamps. They also cover how
 * AssignFrom copies and how image masks are built from the bottom-left colour. The rest covers
 * hint text, matching and applying display defaults, midpoint geometry, duplicate detection and
 * font style words. Each test builds its own nodes and links, and links take raw pointers to nodes
 * that live on the test's stack.
 */
#include "foundation/DateTime.h"
#include "model/BuiltinPictures.h"
#include "model/TEgoNetEdge.h"

#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

TEST(TEgoNetNode, NewNodeDefaults)
{
    // The surrounding spaces go: caption and key both come out as "Ann", and the type name
    // defaults to "default".
    const TEgoNetNode node(QPoint(5, 6), "  Ann ");
    EXPECT_EQ(node.TypeName(), "default");
    EXPECT_EQ(node.Caption(), "Ann");
    EXPECT_EQ(node.Key, "Ann");
    EXPECT_EQ(node.Position, QPoint(5, 6));
    EXPECT_EQ(node.Shape, 2);
    EXPECT_EQ(node.Size, 14);
    EXPECT_EQ(node.LabelOrientation, 2);
    EXPECT_EQ(node.ImageID, "00000000");
    EXPECT_EQ(node.Color, 0x0000CCFFu);
    EXPECT_EQ(node.Font, (TFontData{"Tahoma", 8, 0, 0}));
    EXPECT_EQ(node.Image, ColorBallPicture());
    // The ID is eight upper-case hex digits, and a second new node draws a different one.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}$").match(node.ID).hasMatch()) << node.ID.toStdString();
    EXPECT_NE(node.ID, TEgoNetNode().ID);
}

TEST(TEgoNetObject, NewIDsAreRandomHexOnEveryThread)
{
    // Every digit takes all sixteen values, and IDs rarely meet: 20,000 of 2^32 draws share one
    // by chance about once in twenty runs, three at once practically never. Another thread draws
    // from its own generator, not a copy of this one's.
    QSet<QString> ids;
    // One set per digit position, so each of the eight positions can be checked for all sixteen
    // hex values.
    QSet<QChar> digits[8];
    for (int i = 0; i < 20000; ++i) {
        const QString id = NewObjectID();
        ASSERT_TRUE(QRegularExpression("^[0-9A-F]{8}$").match(id).hasMatch()) << id.toStdString();
        ids.insert(id);
        for (int d = 0; d < 8; ++d)
            digits[d].insert(id[d]);
    }
    // At most two collisions are allowed among the 20,000 IDs drawn here.
    EXPECT_GE(ids.size(), 19998);
    for (const QSet<QChar>& used : digits)
        EXPECT_EQ(used.size(), 16);
    QStringList elsewhere;
    // The list is filled only inside the other thread; wait() returns before it is read, so it
    // needs no lock.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        for (int i = 0; i < 20000; ++i)
            elsewhere.append(NewObjectID());
    }));
    thread->start();
    thread->wait();
    int shared = 0;
    for (const QString& id : elsewhere)
        shared += ids.contains(id) ? 1 : 0;
    // If the second thread replayed this thread's sequence, nearly all 20,000 IDs would be shared.
    EXPECT_LE(shared, 2);
}

TEST(TEgoNetEdge, NewLinkDefaults)
{
    const TEgoNetEdge link;
    EXPECT_EQ(link.TypeName(), "is_linked_to");
    EXPECT_EQ(link.Caption(), "");
    EXPECT_EQ(link.Strength, 1.0f);
    EXPECT_EQ(link.Width, 1);
    EXPECT_TRUE(link.Directed);
    EXPECT_EQ(link.HeadLength, 10);
    EXPECT_EQ(link.HeadWidth, 3);
    // Head and line start with the same colour; the font colour differs from both.
    EXPECT_EQ(link.HeadColor, 0x00D68200u);
    EXPECT_EQ(link.Color, 0x00D68200u);
    EXPECT_EQ(link.Font, (TFontData{"Tahoma", 7, 0x00975300, 0}));
}

TEST(BuiltinPictures, SizesAndWhiteCorners)
{
    const QImage& ball = ColorBallPicture();
    EXPECT_EQ(ball.size(), QSize(16, 16));
    // The bottom-left pixel is the transparent colour of a picture: it must be the background.
    EXPECT_EQ(ball.pixel(0, 15), qRgb(255, 255, 255));
    // The centre pixel of the 16 x 16 ball.
    const QColor centre = ball.pixelColor(8, 8);
    EXPECT_GT(centre.red(), centre.blue() + 80) << "the ball is orange";
    const QImage& cube = ColorCubePicture();
    EXPECT_EQ(cube.size(), QSize(35, 35));
    EXPECT_EQ(cube.pixel(0, 34), qRgb(255, 255, 255));
    // Shared, not redrawn.
    EXPECT_EQ(ColorBallPicture().constBits(), ball.constBits());
}

TEST(TEgoNetObject, SelectionStampsThePresentMoment)
{
    TEgoNetNode node;
    const double before = NowAsDays();
    node.SetSelected(true);
    // The 1e-9 day margin absorbs rounding in the double day count.
    EXPECT_GE(node.SelectTime, before - 1e-9);
    EXPECT_LE(node.SelectTime, NowAsDays() + 1e-9);
    node.SetSelected(false);
    // Deselecting resets the stamp to 0 rather than keeping the old time.
    EXPECT_EQ(node.SelectTime, 0);
}

TEST(TEgoNetNode, AssignFromCopiesEverythingButStampsNow)
{
    TEgoNetNode source(QPoint(1, 2), "Src");
    source.SetSelected(true);
    // The stamp is pushed back to day 100 after selecting, so the copy can show it takes a fresh
    // one.
    source.SelectTime = 100.0; // long ago
    source.Attributes = TAttributes{"age=30"};
    source.GroupIDs = {"G1"};
    source.Shape = 9;
    source.Tag = 7;
    source.Expanded = true;
    source.ReservedFloat = 2.5f;
    source.Image = ColorCubePicture();

    TEgoNetNode copy;
    copy.AssignFrom(&source);
    EXPECT_EQ(copy.ID, source.ID);
    EXPECT_EQ(copy.Caption(), "Src");
    EXPECT_EQ(copy.Position, QPoint(1, 2));
    EXPECT_EQ(copy.Attributes, source.Attributes);
    EXPECT_EQ(copy.GroupIDs, QStringList{"G1"});
    EXPECT_EQ(copy.Shape, 9);
    EXPECT_EQ(copy.Tag, 7);
    EXPECT_TRUE(copy.Expanded);
    EXPECT_EQ(copy.ReservedFloat, 2.5f);
    EXPECT_EQ(copy.Image, ColorCubePicture());
    EXPECT_TRUE(copy.Selected());
    // A stamp taken now is well above 40000 days, so day 100 was not carried over.
    EXPECT_GT(copy.SelectTime, 40000.0); // the present, not day 100

    // A null source leaves the copy as it was.
    copy.AssignFrom(nullptr);
    EXPECT_EQ(copy.Caption(), "Src");
}

TEST(TEgoNetEdge, AssignFromKeepsOwnIdentityAndFlags)
{
    TEgoNetNode a, b;
    TEgoNetEdge source(&a, &b);
    source.SetTypeName("friend");
    source.Bends.Add(QPoint(3, 4));
    source.Enabled = false;
    source.Strength = 0.5f;
    TEgoNetEdge copy;
    const QString ownID = copy.ID;
    // Unlike a node, the link keeps its own ID, and it comes out enabled although the source is
    // disabled.
    copy.AssignFrom(&source);
    EXPECT_EQ(copy.ID, ownID);
    EXPECT_TRUE(copy.Enabled);
    EXPECT_EQ(copy.TypeName(), "friend");
    EXPECT_EQ(copy.Source, &a);
    EXPECT_EQ(copy.Target, &b);
    EXPECT_EQ(copy.Bends.Count(), 1);
    EXPECT_EQ(copy.Strength, 0.5f);
    // Changing the source's bend after the copy shows whether the two share storage.
    source.Bends.Set(0, QPoint(9, 9));
    EXPECT_EQ(copy.Bends.Get(0), QPoint(3, 4)) << "bends are copied, not shared";
}

TEST(TEgoNetNode, ImageMasksUseTheBottomLeftColour)
{
    TEgoNetNode node;
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(1, 0, qRgb(10, 20, 30));
    node.Image = picture;
    node.BuildImageMasks();
    // Both masks are as large as the picture.
    ASSERT_EQ(node.ImageMask.size(), QSize(3, 2));
    // The coloured pixel is opaque, black in the mask; white pixels are transparent.
    EXPECT_EQ(node.ImageMask.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(node.ImageMask.pixel(2, 0), qRgb(255, 255, 255)); // white anywhere is transparent
    EXPECT_EQ(node.ImageColorPart.pixel(1, 0), qRgb(10, 20, 30));
    // The colour part keeps coloured pixels and turns transparent ones black.
    EXPECT_EQ(node.ImageColorPart.pixel(2, 1), qRgb(0, 0, 0));

    // Clearing empties the picture and both masks and resets ImageID to "00000000".
    node.ClearImage();
    EXPECT_TRUE(node.Image.isNull());
    EXPECT_EQ(node.ImageID, "00000000");
    EXPECT_EQ(node.ImageMask.size(), QSize(0, 0));
    EXPECT_EQ(node.ImageColorPart.size(), QSize(0, 0));
}

TEST(TEgoNetObject, HintText)
{
    TEgoNetNode node(QPoint(), "Ann");
    // With true, a visible label is left out, so a node with no attributes gives an empty hint.
    EXPECT_EQ(node.HintText(true), "");
    EXPECT_EQ(node.HintText(false), "Label:  Ann");
    node.Attributes = TAttributes{"age=30", "city=Rome"};
    EXPECT_EQ(node.HintText(false), "Label:  Ann\r\nage:  30\r\ncity:  Rome");
    EXPECT_EQ(node.HintText(true), "age:  30\r\ncity:  Rome");
    // A hidden label brings the Label line back even with true.
    node.HideLabel = true;
    EXPECT_EQ(node.HintText(true), "Label:  Ann\r\nage:  30\r\ncity:  Rome");
    node.Attributes = TAttributes{"age=30", "nameless"};
    // An attribute without "=" adds only the separator, so the hint ends in a line break.
    EXPECT_EQ(node.HintText(true), "Label:  Ann\r\nage:  30\r\n");
    node.Visible = false;
    // An invisible node gives no hint at all.
    EXPECT_EQ(node.HintText(false), "");
}

TEST(TEgoNetNode, DefaultsMatchingAndApplying)
{
    TDisplayDefaults defaults;
    TEgoNetNode node;
    EXPECT_TRUE(node.MatchesDefaults(defaults));
    EXPECT_TRUE(node.Agreement(defaults).All());

    node.Shape = 0;
    node.Font.Style = TFontData::fsBold;
    EXPECT_FALSE(node.MatchesDefaults(defaults));
    // Agreement reports field by field; only shape and font differ here.
    EXPECT_EQ(node.Agreement(defaults), (TNodeAgreement{.Shape = false, .Font = false}));

    node.IsGroup = true;
    node.Color = defaults.nGrpColor;
    // The group colour counts as agreeing only while IsGroup is set.
    EXPECT_TRUE(node.Agreement(defaults).Color) << "a group may wear the group colour";
    node.IsGroup = false;
    EXPECT_FALSE(node.Agreement(defaults).Color);
    node.IsGroup = true;

    node.ApplyDefaults(defaults);
    // A group's size is 1.5 times the default height: 14 gives 21.
    EXPECT_EQ(node.Size, 21);
    EXPECT_EQ(node.Color, defaults.nGrpColor);
    defaults.nHeight = 15;
    node.ApplyDefaults(defaults);
    // 15 * 1.5 = 22.5, which rounds half to even and gives 22.
    EXPECT_EQ(node.Size, 22); // 22.5 rounds to even
    defaults.nHeight = -3;
    node.IsGroup = false;
    node.ApplyDefaults(defaults);
    // A negative height gives size 0, and a non-group takes nAltColor.
    EXPECT_EQ(node.Size, 0);
    EXPECT_EQ(node.Color, defaults.nAltColor);
    EXPECT_TRUE(node.MatchesDefaults(defaults)) << "a negative default size counts as 0";
}

TEST(TEgoNetEdge, DefaultsMatchingAndApplying)
{
    TDisplayDefaults defaults;
    defaults.eWidth = 3;
    defaults.eHeadColor = 0x123456;
    TEgoNetEdge link;
    link.Strength = 0.25f;
    EXPECT_FALSE(link.MatchesDefaults(defaults));
    EXPECT_EQ(link.Agreement(defaults), (TLinkAgreement{.Width = false, .HeadColor = false}));
    link.ApplyDefaults(defaults);
    EXPECT_TRUE(link.MatchesDefaults(defaults));
    // Strength stays 0.25 yet the link now matches, so strength is not among the compared fields.
    EXPECT_EQ(link.Strength, 0.25f);
}

TEST(TEgoNetEdge, MidPointAndCurvePoint)
{
    TEgoNetNode a(QPoint(0, 0)), b(QPoint(5, 3));
    TEgoNetEdge link(&a, &b);
    link.UpdateMidPoint(0);
    // (0,0) to (5,3): halves 2.5 and 1.5 truncate to (2,1), and the curve point follows.
    EXPECT_EQ(link.MidPoint, QPoint(2, 1));
    EXPECT_EQ(link.CurvePoint, QPoint(2, 1));

    TEgoNetNode c(QPoint(-5, -3));
    TEgoNetEdge negative(&a, &c);
    negative.UpdateMidPoint(0);
    // -5 / 2 and -3 / 2 truncate to -2 and -1.
    EXPECT_EQ(negative.MidPoint, QPoint(-2, -1)) << "the middle truncates towards zero";

    TEgoNetNode far(QPoint(100, 0));
    TEgoNetEdge offset(&a, &far);
    offset.UpdateMidPoint(10);
    // An offset of 10 on a horizontal link 100 long moves the middle 10 up, across the line.
    EXPECT_EQ(offset.MidPoint, QPoint(50, -10));

    TEgoNetEdge loose(&a, nullptr);
    loose.MidPoint = QPoint(4, 4);
    loose.UpdateMidPoint(0);
    // With no target the middle falls back to the source's position, replacing (4,4).
    EXPECT_EQ(loose.MidPoint, QPoint(0, 0));

    TEgoNetEdge loop(&a, &a);
    loop.MidPoint = QPoint(0, 40);
    loop.UpdateCurvePoint();
    // For a self-loop the curve point is the midpoint scaled by 0.85.
    EXPECT_EQ(loop.CurvePoint, QPoint(0, 34)); // 40 * 0.85
}

TEST(TEgoNetEdge, Duplicates)
{
    TEgoNetNode a, b;
    TEgoNetEdge ab(&a, &b), ab2(&a, &b), ba(&b, &a);
    // Directed links in the same direction are not duplicates, but a reversed pair is.
    EXPECT_FALSE(ab.IsDuplicateOf(&ab2)) << "same direction";
    EXPECT_TRUE(ab.IsDuplicateOf(&ba));
    // A link is not its own duplicate, and null never matches.
    EXPECT_FALSE(ab.IsDuplicateOf(&ab));
    EXPECT_FALSE(ab.IsDuplicateOf(nullptr));
    ab.Directed = false;
    ab2.Directed = false;
    // Once both are undirected, the same ends make them duplicates unless their type names differ.
    EXPECT_TRUE(ab.IsDuplicateOf(&ab2));
    ab2.SetTypeName("friend");
    EXPECT_FALSE(ab.IsDuplicateOf(&ab2));
}

TEST(TEgoNetEdge, EndHelpers)
{
    TEgoNetNode a, b;
    TEgoNetEdge link(&a, &b);
    link.MarkEndsLinked();
    EXPECT_TRUE(a.Linked && b.Linked);
    a.SetSelected(true);
    link.UpdateSelected();
    // A link counts as selected only when both of its ends are selected.
    EXPECT_FALSE(link.Selected());
    b.SetSelected(true);
    link.UpdateSelected();
    EXPECT_TRUE(link.Selected());
    b.Enabled = false;
    link.UpdateEnabled();
    // A disabled end disables the link on UpdateEnabled.
    EXPECT_FALSE(link.Enabled);
    link.SwapEnds();
    EXPECT_EQ(link.Source, &b);
    EXPECT_FALSE(link.IsSelfLoop());
    TEgoNetEdge half(&a, nullptr);
    half.UpdateVisible();
    // A link with a missing end becomes invisible.
    EXPECT_FALSE(half.Visible);
}

TEST(TFontData, StyleWords)
{
    // Each word is preceded by a space, and no style gives an empty string.
    EXPECT_EQ(FontStyleWords(TFontData::fsBold | TFontData::fsItalic), " fsBold fsItalic");
    EXPECT_EQ(FontStyleWords(0), "");
    EXPECT_EQ(FontStyleFromWords("fsStrikeOut"), TFontData::fsStrikeOut);
    EXPECT_EQ(FontStyleFromWords("[fsUnderline,fsBold]"), TFontData::fsUnderline | TFontData::fsBold);
    // Matching is case-sensitive: "fsbold" is not recognised.
    EXPECT_EQ(FontStyleFromWords("fsbold"), 0);
}

// Parallel links between persons on (nearly) one spot keep their middle between them instead of
// running off to the origin.
TEST(TEgoNetEdge, OffsetMiddleOfEndsOnOneSpotStaysBetweenThem)
{
    TEgoNetNode a;
    TEgoNetNode b;
    a.Position = QPoint(500, 400);
    for (const QPoint end : {QPoint(500, 400), QPoint(501, 401), QPoint(500, 401)}) {
        b.Position = end;
        TEgoNetEdge link(&a, &b);
        link.UpdateMidPoint(12);
        // With ends on one spot or one pixel apart, the offset is not applied and the middle stays
        // on the first end.
        EXPECT_EQ(link.MidPoint, QPoint(500, 400)) << end.x() << "," << end.y();
        EXPECT_EQ(link.CurvePoint, link.MidPoint);
    }
    b.Position = QPoint(500, 500);
    TEgoNetEdge apart(&a, &b);
    apart.UpdateMidPoint(12);
    // Ends 100 apart vertically: middle (500,450), moved 12 sideways to (512,450).
    EXPECT_EQ(apart.MidPoint, QPoint(512, 450));
}
