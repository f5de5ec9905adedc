// The JSON that `circlewright-tool build` turns into a graph file. It is taken or refused with
// EJsonError; the graph file built from it must open with every node and link. Opening settles a
// file once (nothing stays selected, a node without a picture gets the ball), so from the first
// save after opening on, opening and saving again must write the same bytes.
#include "GraphJson.h"

#include "model/TEgoNetModel.h"
#include "settings/GraphFile.h"
#include "settings/TEgoNetDisplaySettings.h"

#include <QBuffer>

#include <cstdlib>

namespace {

// The file saved after opening bytes, which must hold nodes persons and links links.
QByteArray Reopened(QByteArray bytes, int nodes, int links)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TGraphHeader header;
    TEgoNetDisplaySettings settings;
    TEgoNetModel model;
    if (!ReadGraph(buffer, header, settings, model) || model.NodeCount() != nodes || model.LinkCount() != links)
        std::abort();
    return GraphFileBytes(header, settings, model);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TGraphHeader header;
    TEgoNetDisplaySettings settings;
    TEgoNetModel model;
    try {
        GraphFromJson(ParseJsonObject(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))), header,
                      settings, model);
    } catch (const EJsonError&) {
        return 0;
    }
    const QByteArray saved = Reopened(GraphFileBytes(header, settings, model), model.NodeCount(), model.LinkCount());
    if (Reopened(saved, model.NodeCount(), model.LinkCount()) != saved)
        std::abort();
    return 0;
}
