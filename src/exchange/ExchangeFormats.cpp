/*
 * Picks a reader or writer by the lower-cased extension, so callers never name a format. Import
 * works in two phases: each file is parsed into a fresh model of its own, and only when all have
 * parsed does a TPersonMerger fold them into target in list order, so an exception from any file
 * leaves target untouched. Export builds the bytes in memory and passes them to
 * WriteFileAtomically.
 */
#include "exchange/ExchangeFormats.h"

#include "contact/TCalendarWriter.h"
#include "exchange/ExchangeError.h"
#include "exchange/TContactCsvReader.h"
#include "exchange/TCsvTableWriter.h"
#include "exchange/TGexfWriter.h"
#include "exchange/TGraphMLReader.h"
#include "exchange/TGraphMLWriter.h"
#include "exchange/TVCardReader.h"
#include "exchange/TVCardWriter.h"
#include "foundation/AtomicFileWriter.h"
#include "model/TEgoNetModel.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

QString Suffix(const QString& fileName)
{
    // Only the part after the last dot counts: "Friends.VCF" gives "vcf", and a name without a dot
    // gives an empty suffix that no format accepts.
    return QFileInfo(fileName).suffix().toLower();
}

void WriteFile(const QString& fileName, const QByteArray& bytes)
{
    QString error;
    // The reason for a failed write comes back in error and goes into the exception text.
    if (!WriteFileAtomically(fileName, bytes, error))
        throw EExportError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, error));
}

} // namespace

bool IsImportFileName(const QString& fileName)
{
    const QString suffix = Suffix(fileName);
    return suffix == "vcf" || suffix == "vcard" || suffix == "csv" || suffix == "graphml";
}

bool IsExportFileName(const QString& fileName)
{
    const QString suffix = Suffix(fileName);
    return suffix == "graphml" || suffix == "gexf" || suffix == "vcf" || suffix == "csv";
}

TImportReport ImportFiles(TEgoNetModel& target, const QStringList& fileNames, const TDisplayDefaults& defaults)
{
    struct TRead
    {
        QString FileName;
        std::unique_ptr<TEgoNetModel> Model;
        bool Network;
    };
    std::vector<TRead> reads;
    // Notes from every reader are gathered here and appended after the merger's own reasons in the
    // report.
    QStringList notes;
    for (const QString& fileName : fileNames) {
        if (!IsImportFileName(fileName))
            throw EImportError(fileName, QString(),
                               QStringLiteral("unknown kind of file (import reads .vcf, .csv and .graphml)"));
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EImportError(fileName, QString(), QStringLiteral("cannot be read: %1").arg(file.errorString()));
        const QByteArray bytes = file.readAll();
        auto model = std::make_unique<TEgoNetModel>();
        const QString suffix = Suffix(fileName);
        // Whatever passed IsImportFileName and is neither graphml nor csv is vcf or vcard, which
        // the vCard reader takes.
        if (suffix == "graphml")
            TGraphMLReader::Read(bytes, fileName, *model, notes);
        else if (suffix == "csv")
            TContactCsvReader::Read(bytes, fileName, *model, notes);
        else
            TVCardReader::Read(bytes, fileName, *model, notes);
        // Only GraphML files are merged as networks.
        reads.push_back({fileName, std::move(model), suffix == "graphml"});
    }
    TPersonMerger merger(target, defaults);
    for (const TRead& read : reads)
        merger.Merge(*read.Model, read.FileName, read.Network);
    merger.Finish();
    TImportReport report = merger.Report();
    report.Reasons << notes;
    return report;
}

QStringList ExportedFiles(const QString& fileName)
{
    if (Suffix(fileName) != "csv")
        return {fileName};
    return {TCsvTableWriter::TableFileName(fileName, "persons"), TCsvTableWriter::TableFileName(fileName, "links"),
            TCsvTableWriter::TableFileName(fileName, "ego")};
}

void ExportNetwork(const TEgoNetModel& model, const QString& fileName, const QString& egoName,
                   const QList<const TEgoNetNode*>& persons)
{
    const QString suffix = Suffix(fileName);
    if (suffix == "graphml") {
        WriteFile(fileName, TGraphMLWriter::Write(model));
    } else if (suffix == "gexf") {
        WriteFile(fileName, TGexfWriter::Write(model));
    } else if (suffix == "vcf") {
        QList<const TEgoNetNode*> chosen = persons;
        // An empty selection means every node of the model; groups are dropped afterwards, so a
        // selection of only groups leaves the writer an empty list.
        if (chosen.isEmpty())
            chosen = QList<const TEgoNetNode*>(model.Nodes().cbegin(), model.Nodes().cend());
        // A group is no one's address.
        chosen.removeIf([](const TEgoNetNode* person) { return person->IsGroup; });
        WriteFile(fileName, TVCardWriter::Write(chosen));
    } else if (suffix == "csv") {
        const TCsvTableWriter::TTables tables = TCsvTableWriter::Write(model, egoName);
        const QStringList files = ExportedFiles(fileName);
        // The indices follow ExportedFiles, which lists the persons, links and ego tables in that
        // order.
        WriteFile(files[0], tables.Persons);
        WriteFile(files[1], tables.Links);
        WriteFile(files[2], tables.Ego);
    } else {
        throw EExportError(
            QStringLiteral("Cannot export to \"%1\": the name must end in .graphml, .gexf, .vcf or .csv").arg(fileName));
    }
}

void ExportCalendar(const TReminders& reminders, const QString& fileName)
{
    // The stamp is the current time in UTC.
    WriteFile(fileName, TCalendarWriter::Write(reminders, QDateTime::currentDateTimeUtc()));
}
