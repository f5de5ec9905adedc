/*
 * Implements the import and export tool commands. Import treats the last argument as the .eng
 * target, opens it when it exists so that the imported data joins it, imports every other argument
 * as a source, saves the target and returns the import report. Export opens one .eng file, writes
 * it in the format the output name asks for, and returns the names of the files written.
 */
#include "ExchangeGraph.h"

#include "ToolView.h"

#include "exchange/ExchangeFormats.h"
#include "view/TEgoNetGraphDisplay.h"
#include "view/TGraphDocument.h"

#include <QFileInfo>

QString ImportIntoGraphFile(const QStringList& arguments)
{
    if (arguments.size() < 2)
        throw EToolError(QStringLiteral("import wants SOURCE... INTO.eng (see --help)"));
    const QString into = arguments.last();
    if (!TGraphDocument::IsGraphFileName(into))
        throw EToolError(QStringLiteral("import writes a graph file ending in .eng, not \"%1\"").arg(into));
    TEgoNetGraphDisplay view;
    TGraphDocument document(view);
    if (QFileInfo::exists(into))
        OpenGraph(document, into);
    // Every argument but the last is a source.
    const TImportReport report = ImportFiles(view.Model(), arguments.mid(0, arguments.size() - 1), view.Settings());
    SaveGraph(document, into);
    return report.Text();
}

QStringList ExportGraphFile(const QStringList& arguments)
{
    if (arguments.size() != 2)
        throw EToolError(QStringLiteral("export wants IN.eng OUT.graphml|OUT.gexf|OUT.vcf|OUT.csv (see --help)"));
    if (!IsExportFileName(arguments[1]))
        throw EToolError(QStringLiteral("export writes .graphml, .gexf, .vcf or .csv, not \"%1\"").arg(arguments[1]));
    TEgoNetGraphDisplay view;
    TGraphDocument document(view);
    OpenGraph(document, arguments[0]);
    NotePlainOutput(document, arguments[1]);
    ExportNetwork(view.Model(), arguments[1], view.Caption);
    return ExportedFiles(arguments[1]);
}
