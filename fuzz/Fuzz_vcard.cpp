// A vCard given to File > Import.
#include "FuzzImport.h"

#include "exchange/TVCardReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzImport(&TVCardReader::Read, false, data, size);
}
