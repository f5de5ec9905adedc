#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>

// Pictures inside graph files are complete BMP files.

// A 24-bit BMP file of the picture.
QByteArray EncodeBmp(const QImage& image);

// The picture of a BMP file, or a null image when the bytes are not a BMP that can be read.
// Headers that promise more pixels than the bytes can hold, or a picture of a size that
// IsBmpReadableSize refuses, are refused before anything is allocated.
QImage DecodeBmp(const QByteArray& bytes);

// Whether DecodeBmp takes a picture of this size: sides of 1 to 65535 pixels, and 32-bit pixels
// within QImageReader::allocationLimit(). Graph files keep pictures as BMP, so a picture that
// does not fit would be lost when the file is opened again.
bool IsBmpReadableSize(int64_t width, int64_t height);
