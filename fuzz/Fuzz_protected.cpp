// A protected graph file opened with the password "fuzz" and read as opening one does. The seeds
// are sealed under that password with the least key derivation work, so that the fuzzer spends
// its time in the header, the chunks and the graph file inside them.
#include "FuzzProtected.h"

#include "foundation/StreamError.h"
#include "model/TEgoNetModel.h"
#include "protect/ProtectedFile.h"
#include "settings/GraphFile.h"
#include "settings/TEgoNetDisplaySettings.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // The key of the last header seen: mutations of the chunks keep the header and its key.
    static QByteArray keyedHeader;
    static std::shared_ptr<TProtection> key;
    try {
        const TProtectedHeader header = ProtectedFile::ReadHeader(bytes, "fuzz.engx");
        // A header asking for more work than the seeds' is a valid file that is slow to open,
        // which the reader's limits and tests cover; here it would only slow the fuzzer down.
        if (header.Params.Passes > kFuzzKdf.Passes || header.Params.MemoryKiB > kFuzzKdf.MemoryKiB)
            return 0;
        if (header.Bytes != keyedHeader) {
            key = TProtection::Derive(TSecret::CopyOf(kFuzzPassword), header.Params, header.Salt);
            keyedHeader = header.Bytes;
        }
        QByteArray plain = ProtectedFile::Open(bytes, *key, "fuzz.engx");
        QBuffer buffer(&plain);
        buffer.open(QIODevice::ReadOnly);
        TGraphHeader graph;
        TEgoNetDisplaySettings settings;
        TEgoNetModel model;
        if (ReadGraph(buffer, graph, settings, model))
            GraphFileBytes(graph, settings, model);
    } catch (const EStreamError&) {
    }
    return 0;
}
