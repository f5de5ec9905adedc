/*
 * Builds and parses the graph file format: the magic, a header block with caption and description,
 * then the display-settings block and the model block, each written to and read from the same
 * device in turn. Writing assembles all bytes in memory before one atomic replace. Reading takes
 * any QIODevice, so a file, an opened buffer or a progress-counting wrapper are parsed alike.
 */
#include "settings/GraphFile.h"

#include "foundation/AtomicFileWriter.h"
#include "foundation/StreamError.h"
#include "foundation/TProgressDevice.h"
#include "foundation/ValueReader.h"
#include "foundation/ValueWriter.h"
#include "model/TEgoNetModel.h"
#include "settings/TEgoNetDisplaySettings.h"

#include <QBuffer>
#include <QFile>

namespace {

// Compared byte for byte on reading; any other leading bytes make ReadGraph return false.
const QByteArray kMagic = QByteArrayLiteral("ENG10");

} // namespace

QByteArray GraphFileBytes(const TGraphHeader& header, const TEgoNetDisplaySettings& settings, TEgoNetModel& model)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    buffer.write(kMagic);
    {
        // The header block's writer is finished and closed by this scope before the settings block
        // writes to the same buffer.
        ValueWriter writer(buffer);
        writer.WriteString(header.Caption);
        writer.WriteString(header.Description);
        writer.Finish();
    }
    // Blocks follow in the order ReadGraph reads them; changing one order without the other makes
    // files unreadable.
    settings.WriteToStream(buffer);
    model.WriteModel(buffer);
    return bytes;
}

void WriteGraphFile(const QString& fileName, const TGraphHeader& header, const TEgoNetDisplaySettings& settings,
                    TEgoNetModel& model)
{
    // The whole file is built first, so that nothing touches the disk before it is complete.
    const QByteArray bytes = GraphFileBytes(header, settings, model);
    QString error;
    if (!WriteFileAtomically(fileName, bytes, error))
        throw EStreamError(QStringLiteral("Cannot save \"%1\": %2").arg(fileName, error));
}

bool ReadGraph(QIODevice& stream, TGraphHeader& header, TEgoNetDisplaySettings& settings, TEgoNetModel& model)
{
    // An empty device means "not a graph file", not an error.
    if (stream.atEnd())
        return false;
    const QByteArray magic = stream.read(kMagic.size());
    // A device that holds some bytes but fewer than the magic, for example 3 of 5, is a read error
    // rather than another format.
    if (magic.size() < kMagic.size())
        throw EStreamError(QStringLiteral("Stream read error"));
    if (magic != kMagic)
        return false;
    {
        // The reader is scoped to the header block, like the writer, before the settings read from
        // the same device.
        ValueReader reader(stream);
        header.Caption = reader.ReadString();
        header.Description = reader.ReadString();
    }
    settings.ReadFromStream(stream);
    model.ReadModel(stream, false);
    return true;
}

bool ReadGraphFile(const QString& fileName, TGraphHeader& header, TEgoNetDisplaySettings& settings,
                   TEgoNetModel& model, TProgress* progress)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EStreamError(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, file.errorString()));
    if (!progress)
        return ReadGraph(file, header, settings, model);
    // The wrapper reports how far the file has been read; without progress the file is read
    // directly.
    TProgressDevice counted(file, *progress);
    return ReadGraph(counted, header, settings, model);
}
