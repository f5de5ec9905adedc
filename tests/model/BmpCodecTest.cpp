/*
 * Tests the direct BMP encoder and decoder against Qt's BMP image plugin, and the masks a node
 * builds from its picture. Random pictures of odd sizes and several formats are encoded, and the
 * bytes must equal the plugin's. Decoding must then give the same image and resolution as the
 * plugin, also for top-down rows and for headers with changed sizes or with fields that leave the
 * pixel rows in place. Further tests cover other bit depths, files too short for their rows,
 * agreement of IsBmpReadableSize with the reader's allocation limit, and masks shared or rebuilt.
 */
#include "model/BmpCodec.h"
#include "model/TEgoNetNode.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A picture of random pixels, with a random resolution now and then.
QImage RandomPicture(QRandomGenerator& random, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, random.generate() | 0xFF000000u);
    // One picture in three gets a resolution of 1 to 20000 dots per metre, so the header's
    // resolution fields are compared too.
    if (random.bounded(3) == 0) {
        picture.setDotsPerMeterX(1 + random.bounded(20000));
        picture.setDotsPerMeterY(1 + random.bounded(20000));
    }
    return picture;
}

QByteArray WrittenByPlugin(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Converts to RGB32 first, so the plugin writes the same pixel format that EncodeBmp is
    // compared against.
    QImageWriter(&buffer, "BMP").write(image.convertToFormat(QImage::Format_RGB32));
    return bytes;
}

QImage ReadByPlugin(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    // The format comes from the name given, not from the bytes, so a damaged header still reaches
    // the BMP reader.
    reader.setDecideFormatFromContent(false);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

void ExpectSamePicture(const QImage& actual, const QImage& expected)
{
    // Both null or both not. After that, format, size, pixels and resolution must all match.
    ASSERT_EQ(actual.isNull(), expected.isNull());
    EXPECT_EQ(actual.format(), expected.format());
    EXPECT_EQ(actual.size(), expected.size());
    EXPECT_TRUE(actual == expected);
    EXPECT_EQ(actual.dotsPerMeterX(), expected.dotsPerMeterX());
    EXPECT_EQ(actual.dotsPerMeterY(), expected.dotsPerMeterY());
}

} // namespace

TEST(BmpCodec, DirectCodingMatchesTheImagePluginOnRandomPictures)
{
    // A fixed seed makes the 200 rounds the same on every run.
    QRandomGenerator random(18);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        // Odd widths give padded rows; other formats go through the conversion first.
        QImage picture = RandomPicture(random, 1 + random.bounded(37), 1 + random.bounded(23));
        if (round % 4 == 1)
            picture = picture.convertToFormat(QImage::Format_ARGB32);
        if (round % 4 == 2)
            picture = picture.convertToFormat(QImage::Format_RGB888);
        const QByteArray bytes = EncodeBmp(picture);
        ASSERT_EQ(bytes, WrittenByPlugin(picture));
        ExpectSamePicture(DecodeBmp(bytes), ReadByPlugin(bytes));

        // Stored top-down.
        QByteArray topDown = bytes;
        // Bytes 22 to 25 hold the height, and a negative height marks rows stored top-down.
        qToLittleEndian<qint32>(-picture.height(), topDown.data() + 22);
        ExpectSamePicture(DecodeBmp(topDown), ReadByPlugin(topDown));

        // Header fields that leave the pixel rows where they are (sizes, resolution, colour
        // counts), and a smaller width and height: whatever is decoded is what the plugin reads.
        constexpr int kLayoutNeutral[] = {2, 3, 4, 5, 6, 7, 8, 9, 34, 35, 36, 37, 38, 41, 42, 45, 46, 49, 50, 53};
        QByteArray damaged = bytes;
        // Overwrites one byte that does not move the rows with a random value.
        const int at = kLayoutNeutral[random.bounded(int(std::size(kLayoutNeutral)))];
        damaged[at] = char(random.bounded(256));
        // Width (offset 18) becomes 1 up to the real width, and height 1 up to the real height
        // with a random sign, so the rows still fit in the file.
        qToLittleEndian<qint32>(1 + random.bounded(picture.width()), damaged.data() + 18);
        qToLittleEndian<qint32>((1 + random.bounded(picture.height())) * (random.bounded(2) ? 1 : -1), damaged.data() + 22);
        SCOPED_TRACE(at);
        const QImage decoded = DecodeBmp(damaged);
        // A null result is allowed. Only a picture that DecodeBmp does produce must equal what the
        // plugin reads.
        if (!decoded.isNull())
            ExpectSamePicture(decoded, ReadByPlugin(damaged));
    }
    // An empty image encodes to no bytes at all.
    EXPECT_TRUE(EncodeBmp(QImage()).isEmpty());
}

TEST(BmpCodec, OtherBitDepthsStillGoThroughThePlugin)
{
    QImage grey(7, 5, QImage::Format_Indexed8);
    grey.setColorCount(256);
    for (int i = 0; i < 256; ++i)
        grey.setColor(i, qRgb(i, i, i));
    grey.fill(90);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The plugin writes the indexed grey picture, so DecodeBmp meets a depth other than the one
    // EncodeBmp writes.
    ASSERT_TRUE(QImageWriter(&buffer, "BMP").write(grey));
    const QImage decoded = DecodeBmp(bytes);
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
    // The last pixel, index 90 in the grey table, comes back as that grey in RGB32.
    EXPECT_EQ(decoded.pixel(6, 4), qRgb(90, 90, 90));
}

// Rows that are not in the file would come back as whatever memory held: no picture instead.
TEST(BmpCodec, PixelsThatStartTooLateForTheirRowsGiveNoPicture)
{
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    const QByteArray whole = EncodeBmp(picture);
    ASSERT_FALSE(DecodeBmp(whole).isNull());

    QByteArray late = whole;
    // Offset 10 holds where the pixels start. Starting them 24 bytes before the end leaves room
    // for one 24-byte row of six pixels, not four rows.
    qToLittleEndian<uint32_t>(uint32_t(whole.size() - 24), late.data() + 10);
    EXPECT_TRUE(DecodeBmp(late).isNull()) << "the offset leaves room for one row of four";

    // One byte short of the last row.
    QByteArray cut = whole.left(whole.size() - 1);
    EXPECT_TRUE(DecodeBmp(cut).isNull());
}

// The readers of other kinds of pictures ask IsBmpReadableSize whether a graph file can keep a
// picture: it must agree with DecodeBmp at every depth, the plugin's and the direct one.
TEST(BmpCodec, ReadableSizesAreWhatDecodeBmpReadsAtEveryDepth)
{
    // Saves the limit, then sets it to 1 megabyte. A 500 by 500 picture at 4 bytes a pixel needs
    // 1000000 bytes and fits; 600 by 600 needs 1440000 and does not.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    for (const int side : {500, 600}) {
        QImage grey(side, side, QImage::Format_Indexed8);
        grey.setColorCount(256);
        for (int i = 0; i < 256; ++i)
            grey.setColor(i, qRgb(i, i, i));
        grey.fill(90);
        QByteArray eightBit;
        QBuffer buffer(&eightBit);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(QImageWriter(&buffer, "BMP").write(grey));
        const bool fits = side == 500;
        EXPECT_EQ(IsBmpReadableSize(side, side), fits) << side;
        // The plugin path for the 8-bit file and the direct path for EncodeBmp's output must both
        // refuse the larger picture.
        EXPECT_EQ(DecodeBmp(eightBit).isNull(), !fits) << side;
        EXPECT_EQ(DecodeBmp(EncodeBmp(grey)).isNull(), !fits) << side;
    }
    // Zero removes the limit. Then only sides from 1 to 65535 are readable.
    QImageReader::setAllocationLimit(0);
    EXPECT_TRUE(IsBmpReadableSize(65535, 65535)) << "no limit";
    EXPECT_FALSE(IsBmpReadableSize(65536, 1));
    EXPECT_FALSE(IsBmpReadableSize(1, 0));
    // Restores the saved limit, so later tests see the reader's usual limit.
    QImageReader::setAllocationLimit(limit);
}

TEST(BmpCodec, MasksMatchThePixelsAndFollowChangedPictures)
{
    QRandomGenerator random(7);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const int w = 1 + random.bounded(40);
        const int h = 1 + random.bounded(20);
        // Few colours, so that many pixels match the transparent one at the bottom left.
        QImage picture(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                picture.setPixel(x, y, qRgb(random.bounded(2) * 255, 0, 40));
        TEgoNetNode node;
        node.Image = picture;
        node.BuildImageMasks();
        // The bottom-left pixel's colour is taken as the transparent one.
        const QRgb transparent = picture.pixel(0, h - 1);
        ASSERT_EQ(node.ImageMask.format(), QImage::Format_Mono);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool clear = picture.pixel(x, y) == transparent;
                // Mask bit 1 marks a transparent pixel. The colour part holds black there and the
                // picture's pixel elsewhere.
                ASSERT_EQ(node.ImageMask.pixelIndex(x, y), clear ? 1 : 0) << x << "," << y;
                ASSERT_EQ(node.ImageColorPart.pixel(x, y), clear ? qRgb(0, 0, 0) : picture.pixel(x, y));
            }
        }
        // The same picture again shares the masks; a changed one gets its own.
        TEgoNetNode twin;
        twin.Image = node.Image;
        twin.BuildImageMasks();
        // An identical picture gives equal masks.
        EXPECT_EQ(twin.ImageMask, node.ImageMask);
        // In a 1 by 1 picture the top-right pixel is the bottom-left one, so it cannot change
        // without changing the transparent colour.
        if (w == 1 && h == 1)
            continue;
        const QRgb other = transparent == qRgb(0, 0, 40) ? qRgb(255, 0, 40) : qRgb(0, 0, 40);
        // Flips the top-right pixel between transparent and not, so a rebuilt mask must differ
        // there.
        twin.Image.setPixel(w - 1, 0, picture.pixel(w - 1, 0) == transparent ? other : transparent);
        twin.BuildImageMasks();
        EXPECT_NE(twin.ImageMask.pixelIndex(w - 1, 0), node.ImageMask.pixelIndex(w - 1, 0));
    }
}
