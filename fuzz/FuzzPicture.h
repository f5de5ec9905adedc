#pragma once

// A picture file chosen with Add Photo, read by its extension through our own decoders. What is
// read becomes the person's picture, which the graph file keeps as a BMP: the picture must be of
// a size the BMP reader takes, and that BMP must give the same picture back.

#include "FuzzInputFile.h"

#include "model/BmpCodec.h"
#include "output/PictureFiles.h"

#include <cstdlib>

inline int FuzzPicture(const QString& fileName, const uint8_t* data, size_t size)
{
    // The BMP coders' loops take seconds over the largest pictures in the instrumented build, so
    // the pixels go through the BMP on smaller ones only: their code is the same.
    constexpr qint64 kRoundTripPixels = 1 << 20;
    const QString path = FuzzInputFile(fileName, data, size);
    if (path.isEmpty())
        return 0;
    const QImage picture = ReadPictureFile(path);
    if (picture.isNull())
        return 0;
    if (!IsBmpReadableSize(picture.width(), picture.height()))
        std::abort();
    if (qint64(picture.width()) * picture.height() <= kRoundTripPixels
        && DecodeBmp(EncodeBmp(picture)) != picture.convertToFormat(QImage::Format_RGB32))
        std::abort();
    return 0;
}
