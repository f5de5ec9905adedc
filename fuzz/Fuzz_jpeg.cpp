// A JPEG file chosen with Add Photo.
#include "FuzzPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzPicture(QStringLiteral("photo.jpg"), data, size);
}
