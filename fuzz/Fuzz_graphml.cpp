// A GraphML network given to File > Import.
#include "FuzzImport.h"

#include "exchange/TGraphMLReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzImport(&TGraphMLReader::Read, true, data, size);
}
