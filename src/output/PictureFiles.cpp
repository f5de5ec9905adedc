/*
 * Reads a photo from a picture file into an opaque image no larger than a graph file's BMP holds,
 * and lists and words the extensions it accepts. ReadPictureFile picks the decoder by extension,
 * hands it the file, checks the size and flattens transparency onto white.
 */
#include "output/PictureFiles.h"

#include "model/BmpCodec.h"
#include "output/JpegCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

QStringList ReadablePictureSuffixes()
{
    // BMP and JPEG are listed even where no Qt plugin reads them, since the program's own decoders
    // read them; removeDuplicates drops the copies Qt also reports.
    QStringList suffixes{"bmp", "jpg", "jpeg"};
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        suffixes << QString::fromLatin1(format).toLower();
    suffixes.removeDuplicates();
    std::sort(suffixes.begin(), suffixes.end());
    return suffixes;
}

bool IsPictureFileTooLarge(const QString& fileName, QSize& size)
{
    // Only the header is read; a file Qt cannot read gives an invalid size, so the answer is false
    // rather than too large.
    size = QImageReader(fileName).size();
    return size.isValid() && !IsBmpReadableSize(size.width(), size.height());
}

QImage ReadPictureFile(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    QImage picture;
    if (extension == QLatin1String("bmp") || extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        picture = extension == QLatin1String("bmp") ? DecodeBmp(bytes) : DecodeJpeg(bytes);
    } else if (ReadablePictureSuffixes().contains(extension)) {
        QImageReader reader(fileName);
        // Rotation stored in the file is applied, so a photo saved on its side is read upright.
        reader.setAutoTransform(true);
        picture = reader.read();
    }
    // Qt's readers take pictures wider or higher than a BMP holds.
    if (!IsBmpReadableSize(picture.width(), picture.height()))
        return {};
    if (!picture.hasAlphaChannel())
        return picture;
    // Photos are kept as bitmaps, which have no transparency.
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, picture);
    return opaque;
}

QString SuffixesText(const QStringList& suffixes)
{
    QStringList dotted;
    for (const QString& suffix : suffixes)
        dotted << QLatin1Char('.') + suffix;
    const QString last = dotted.isEmpty() ? QString() : dotted.takeLast();
    // One suffix gives ".png" alone; "bmp", "jpg", "png" give ".bmp, .jpg or .png".
    return dotted.isEmpty() ? last : dotted.join(QLatin1String(", ")) + QLatin1String(" or ") + last;
}
