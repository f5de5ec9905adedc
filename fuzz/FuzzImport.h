#pragma once

// A file given to File > Import, as the import command takes it: one reader takes the bytes or
// refuses them with EImportError, the persons are merged into the open network, which is saved.

#include "exchange/ExchangeError.h"
#include "exchange/TPersonMerger.h"
#include "model/TDisplayDefaults.h"
#include "model/TEgoNetModel.h"
#include "settings/GraphFile.h"
#include "settings/TEgoNetDisplaySettings.h"

#include <cstddef>
#include <cstdint>

using TImportRead = void (*)(const QByteArray& bytes, const QString& fileName, TEgoNetModel& into, QStringList& notes);

// isNetwork: the kind of file is a network, with places, colours and sizes of its own.
inline int FuzzImport(TImportRead read, bool isNetwork, const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString fileName = QStringLiteral("input");
    TEgoNetModel imported;
    QStringList notes;
    try {
        read(bytes, fileName, imported, notes);
    } catch (const EImportError&) {
        return 0;
    }
    // The same file chosen twice: the second time every person is already there and is completed
    // rather than added.
    TEgoNetModel network;
    TPersonMerger merger(network, DefaultLooks());
    merger.Merge(imported, fileName, isNetwork);
    merger.Merge(imported, fileName, isNetwork);
    merger.Finish();
    // The report the user reads, and the network saved.
    merger.Report().Text();
    GraphFileBytes({}, TEgoNetDisplaySettings(), network);
    return 0;
}
