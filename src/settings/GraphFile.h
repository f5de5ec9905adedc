#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;
class TEgoNetDisplaySettings;
class TEgoNetModel;
struct TProgress;

// The graph file: the magic "ENG10", then the header block (caption and description), the
// display-settings block and the model block, each written and read by its own writer or
// reader. The graph view keeps caption, description and settings; these functions work
// without it, so the command-line tool reads and writes files exactly as the program does.

// What the view keeps of a graph file besides the model.
struct TGraphHeader
{
    QString Caption;
    QString Description;
};

// The whole file in memory, settings as given.
QByteArray GraphFileBytes(const TGraphHeader& header, const TEgoNetDisplaySettings& settings, TEgoNetModel& model);

// Replaces the file as a whole or not at all; a failure raises EStreamError with the system's
// reason and leaves any old file untouched.
void WriteGraphFile(const QString& fileName, const TGraphHeader& header, const TEgoNetDisplaySettings& settings,
                    TEgoNetModel& model);

// False when the data are not a graph file (empty, or another magic); nothing has changed then.
// Errors inside the blocks raise EStreamError with their message, and what was read before
// the error stays in header, settings and model.
bool ReadGraph(QIODevice& stream, TGraphHeader& header, TEgoNetDisplaySettings& settings, TEgoNetModel& model);
// The same from a file; a file that cannot be opened raises EStreamError. With a progress, the
// reading reports how far it has come, and a cancel ends it as a read error.
bool ReadGraphFile(const QString& fileName, TGraphHeader& header, TEgoNetDisplaySettings& settings,
                   TEgoNetModel& model, TProgress* progress = nullptr);
