// A contact list (CSV) given to File > Import.
#include "FuzzImport.h"

#include "exchange/TContactCsvReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzImport(&TContactCsvReader::Read, false, data, size);
}
