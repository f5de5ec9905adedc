#include "output/JpegCodec.h"

#include "OutputTestSupport.h"

#include <QImageReader>

#include <stdexcept>

TEST_F(SavedPictureTest, JpegHoldsTheFramedPictureOfTheView)
{
    const QString path = Save(QStringLiteral("picture.jpg"), 1); // the depth does not matter
    ASSERT_EQ(QImageReader(path).format(), "jpeg");
    const QImage image(path);
    ASSERT_EQ(image.size(), QSize(200, 120));
    EXPECT_LE(ColourDistance(image.pixel(25, 30), kRed), 12);
    EXPECT_LE(ColourDistance(image.pixel(75, 30), kLight), 12);
    EXPECT_LE(ColourDistance(image.pixel(125, 30), kDarkRed), 12);
    EXPECT_LE(ColourDistance(image.pixel(175, 30), kDarkBlue), 12);
    EXPECT_LE(ColourDistance(image.pixel(100, 100), GradientAt(100, 100)), 12);
    // The frame survives compression as a dark line along the light band.
    EXPECT_LE(ColourDistance(image.pixel(75, 0), kBlack), 60);
    EXPECT_LE(ColourDistance(image.pixel(75, 3), kLight), 20);
}

// Baseline (no interlace), colour, quality 90, as a reader other than our own sees it.
TEST_F(SavedPictureTest, ImageMagickSeesQualityNinetyAndNoInterlace)
{
    ASSERT_TRUE(IdentifyInstalled());
    const QString verbose = Identify({"-verbose", Save(QStringLiteral("picture.jpg"), 24)});
    for (const char* line : {"Geometry: 200x120+0+0", "Colorspace: sRGB", "Type: TrueColor", "Interlace: None",
                             "Quality: 90\n"})
        EXPECT_TRUE(verbose.contains(QLatin1String(line))) << line << " not in\n" << verbose.toStdString();
}

TEST_F(SavedPictureTest, TheJpegExtensionsAreMatchedInAnyCase)
{
    for (const char* name : {"a.jpg", "b.JPG", "c.jpeg", "d.JPEG", "e.JpEg"}) {
        const QString path = Save(QString::fromLatin1(name), 24);
        EXPECT_EQ(QImageReader(path).format(), "jpeg") << name;
    }
}

TEST(JpegWriterTest, AnEncoderErrorIsReportedAndTheProgramGoesOn)
{
    // libjpeg stores at most 65500 pixels a side; it refuses this picture inside the encoder.
    QImage wide(65501, 1, QImage::Format_RGB32);
    wide.fill(Qt::gray);
    try {
        EncodeJpeg(wide);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("65500"), std::string::npos) << error.what();
    }
    QTemporaryDir dir;
    EXPECT_FALSE(TGraphPrinter::SavePictureByExtension(dir.filePath("wide.jpg"), wide, 24));
    EXPECT_FALSE(QFile::exists(dir.filePath("wide.jpg")));
    EXPECT_THROW(EncodeJpeg(QImage()), std::invalid_argument);
}

TEST(JpegCodecTest, DecodingGivesBackTheEncodedPictureAndRefusesOtherBytes)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 10));
    const QImage decoded = DecodeJpeg(EncodeJpeg(picture));
    ASSERT_EQ(decoded.size(), picture.size());
    const QColor middle = decoded.pixelColor(20, 15);
    EXPECT_NEAR(middle.red(), 200, 6);
    EXPECT_NEAR(middle.blue(), 10, 6);

    QString error;
    EXPECT_TRUE(DecodeJpeg(QByteArray("not a picture"), &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

namespace {

QByteArray JpegSegment(uchar marker, const QByteArray& payload)
{
    const int length = int(payload.size()) + 2;
    return QByteArray("\xFF") + char(marker) + char(length >> 8) + char(length & 0xFF) + payload;
}

// A progressive grey picture of the given number of scans that carry no data, which the library
// fills in grey: each scan is still a pass over every block of the picture.
QByteArray EmptyScansJpeg(int width, int height, int scans)
{
    QByteArray bytes("\xFF\xD8");
    bytes += JpegSegment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
    QByteArray frame("\x08");
    for (const int side : {height, width})
        frame.append(char(side >> 8)).append(char(side & 0xFF));
    bytes += JpegSegment(0xC2, frame + QByteArray("\x01\x01\x11\x00", 4));
    // The AC table: one code of one bit, for the end of the block.
    bytes += JpegSegment(0xC4, QByteArray("\x10\x01", 2) + QByteArray(15, '\0') + QByteArray(1, '\0'));
    const QByteArray scan = JpegSegment(0xDA, QByteArray("\x01\x01\x00\x01\x3F\x00", 6));
    for (int i = 0; i < scans; ++i)
        bytes += scan;
    return bytes + "\xFF\xD9";
}

} // namespace

// A few kilobytes of scans over a large picture kept the reader busy for minutes.
TEST(JpegCodecTest, MoreThanAHundredScansAreRefused)
{
    QString error;
    EXPECT_EQ(DecodeJpeg(EmptyScansJpeg(64, 48, 100), &error).size(), QSize(64, 48)) << error.toStdString();
    EXPECT_TRUE(DecodeJpeg(EmptyScansJpeg(64, 48, 101), &error).isNull());
    EXPECT_EQ(error, "Too many scans");
}

// A graph file keeps the picture as a BMP: a JPEG larger than the BMP reader takes would be lost
// when the file is opened again.
TEST(JpegCodecTest, PicturesLargerThanTheBmpReaderTakesAreRefused)
{
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    QString error;
    // 500 * 500 32-bit pixels take less than a megabyte, 600 * 600 more.
    EXPECT_EQ(DecodeJpeg(EmptyScansJpeg(500, 500, 1), &error).size(), QSize(500, 500)) << error.toStdString();
    EXPECT_TRUE(DecodeJpeg(EmptyScansJpeg(600, 600, 1), &error).isNull());
    EXPECT_EQ(error, "Picture too large");
    QImageReader::setAllocationLimit(limit);
}
