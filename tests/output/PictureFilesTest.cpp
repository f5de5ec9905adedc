#include "output/PictureFiles.h"

#include "OutputTestSupport.h"

#include <QImageReader>

TEST_F(SavedPictureTest, PicturesOfEveryReadableKindReadAsTheBmpShowsThem)
{
    ASSERT_TRUE(Installed("convert", "imagemagick"));
    const QString bmp = Save(QStringLiteral("picture.bmp"), 24);
    const QImage original(bmp);
    // Made by ImageMagick, not by the readers under test. GIF holds 256 colours, JPEG loses a little.
    QList<std::pair<QString, int>> kinds{{"png", 0}, {"gif", 24}, {"JPEG", 24}, {"BMP", 0}};
    for (const char* optional : {"tiff", "webp"})
        if (QImageReader::supportedImageFormats().contains(optional))
            kinds.append({QString::fromLatin1(optional), 0});
    for (const auto& [suffix, tolerance] : kinds) {
        SCOPED_TRACE(suffix.toStdString());
        const QString path = PathOf(QStringLiteral("made.") + suffix);
        ASSERT_TRUE(Runs("convert", {bmp, "-quality", "100", "-define", "webp:lossless=true", path}));
        const QImage read = ReadPictureFile(path);
        ASSERT_EQ(read.size(), QSize(200, 120));
        for (const QPoint p : {QPoint(0, 0), QPoint(25, 30), QPoint(75, 30), QPoint(125, 30), QPoint(175, 30)})
            EXPECT_LE(ColourDistance(read.pixel(p), original.pixel(p)), tolerance) << p.x() << "," << p.y();
    }
    // Broken pictures, and a picture under a name no reader claims, give none.
    ASSERT_TRUE(WriteBytes(PathOf("broken.png"), "not a picture"));
    ASSERT_TRUE(QFile::copy(bmp, PathOf("picture.txt")));
    for (const char* name : {"broken.png", "picture.txt", "missing.jpg"})
        EXPECT_TRUE(ReadPictureFile(PathOf(name)).isNull()) << name;
}

// A graph file keeps the picture as a BMP, whose sides end at 65535 pixels: a wider picture would
// be lost when the file is opened again.
TEST_F(SavedPictureTest, PicturesWiderThanABmpHoldsGiveNone)
{
    for (const int width : {65535, 65536}) {
        QImage line(width, 1, QImage::Format_RGB32);
        line.fill(Qt::darkCyan);
        const QString path = PathOf(QStringLiteral("line%1.png").arg(width));
        ASSERT_TRUE(line.save(path));
        EXPECT_EQ(ReadPictureFile(path).isNull(), width == 65536) << width;
    }
}
