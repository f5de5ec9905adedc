/*
 * Builds the persons, links and ego CSV texts from one TNetworkTable. Person rows, link ends and
 * link rows therefore all use the same unique IDs, and link Source and Target name persons through
 * PersonID. Every row takes its free attribute values from TExportColumns after the fixed columns,
 * so each header lists the fixed names first and then Names. The group column is added to both the
 * header and every row only when GroupKey is set, which keeps them aligned. The ego table is one
 * row, which carries the person and link counts.
 */
#include "exchange/TCsvTableWriter.h"

#include "exchange/CsvFormat.h"
#include "exchange/ExportColumns.h"
#include "exchange/NetworkTable.h"
#include "model/TEgoNetModel.h"

TCsvTableWriter::TTables TCsvTableWriter::Write(const TEgoNetModel& model, const QString& egoName)
{
    const TNetworkTable table(model);
    const TExportColumns personColumns(table.Persons, table.PersonAttributes, TExportColumns::PersonKeys);
    const TExportColumns linkColumns(table.Links, table.LinkAttributes, TExportColumns::LinkKeys);
    TTables tables;

    const bool grouped = !table.GroupKey.isEmpty();
    QStringList header{"Id", "Label", "egoID", ExchangeKeys::NodeType};
    if (grouped)
        header << table.GroupKey;
    QString persons = CsvLine(header + personColumns.Names);
    for (qsizetype i = 0; i < table.Persons.size(); ++i) {
        const TEgoNetNode& person = *table.Persons[i];
        QStringList row{table.PersonIDs[i], person.Caption(), egoName, person.TypeName()};
        if (grouped)
            row << table.PersonGroups[i];
        for (qsizetype k = 0; k < personColumns.Count(); ++k)
            row << personColumns.Value(i, k);
        persons += CsvLine(row);
    }
    tables.Persons = persons.toUtf8();

    QString links =
        CsvLine(QStringList{"Source", "Target", "Type", "Id", "Label", "Weight", "egoID", ExchangeKeys::LinkType} +
                linkColumns.Names);
    for (qsizetype i = 0; i < table.Links.size(); ++i) {
        const TEgoNetEdge& link = *table.Links[i];
        QStringList row{table.PersonID(link.Source), table.PersonID(link.Target),
                        link.Directed ? QStringLiteral("Directed") : QStringLiteral("Undirected"), table.LinkIDs[i],
                        link.Caption(), TNetworkTable::Weight(link), egoName, link.TypeName()};
        for (qsizetype k = 0; k < linkColumns.Count(); ++k)
            row << linkColumns.Value(i, k);
        links += CsvLine(row);
    }
    tables.Links = links.toUtf8();

    tables.Ego = (CsvLine({"egoID", "Label", "Persons", "Links"}) +
                  CsvLine({egoName, egoName, QString::number(table.Persons.size()), QString::number(table.Links.size())}))
                     .toUtf8();
    return tables;
}

QString TCsvTableWriter::TableFileName(const QString& fileName, const char* table)
{
    // Only a final ".csv" is stripped, in any case. For example, "net.CSV" with "links" gives
    // "net-links.csv", but "net.txt" gives "net.txt-links.csv".
    const QString base = fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? fileName.chopped(4) : fileName;
    return base + '-' + QLatin1String(table) + QLatin1String(".csv");
}
