#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// Picture files: reading them (a person's photo) and naming their kinds.

// The extensions of the picture files that can be read, in lower case and sorted: BMP and JPEG,
// and whatever Qt's installed image readers read (PNG, GIF, TIFF, WebP, ...).
QStringList ReadablePictureSuffixes();

// The picture in a file, chosen by its extension in any letter case: JPEG through libjpeg, BMP
// through the graph file's bitmap reader, anything else through Qt's image readers. Transparent
// parts become white. Null when the file cannot be read or decoded, when its extension is none
// of ReadablePictureSuffixes(), or when the picture is too large for the BMP that a graph file
// keeps of it (IsBmpReadableSize).
QImage ReadPictureFile(const QString& fileName);

// Whether the file holds a picture larger than ReadPictureFile takes, by what its header says:
// the picture itself is never read.
bool IsPictureFileTooLarge(const QString& fileName, QSize& size);

// Extensions for a message: ".bmp, .jpg or .png".
QString SuffixesText(const QStringList& suffixes);
