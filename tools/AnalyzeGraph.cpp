#include "AnalyzeGraph.h"

#include "ToolView.h"

#include "analysis/TCircles.h"
#include "analysis/TNetworkMeasures.h"
#include "analysis/TNetworkReport.h"
#include "view/TEgoNetGraphDisplay.h"
#include "view/TGraphDocument.h"

TAnalyzeOptions ParseAnalyzeOptions(const QStringList& arguments)
{
    TAnalyzeOptions options;
    const QStringList files = ScanArguments(arguments, {"--ego", "--attribute", "--measures"}, {"--json"},
                                            [&](const QString& option, const QString& value) {
                                                if (option == "--json")
                                                    options.Json = true;
                                                else if (value.trimmed().isEmpty())
                                                    throw EToolError(QStringLiteral("%1 wants a value").arg(option));
                                                else if (option == "--ego")
                                                    options.Ego = value;
                                                else if (option == "--attribute")
                                                    options.Attribute = value;
                                                else
                                                    options.Measures = value;
                                            });
    if (files.size() != 1)
        throw EToolError(QStringLiteral("analyze wants IN.eng [--ego PERSON] [--attribute NAME] [--json] or IN.eng "
                                        "--measures OUT.eng (see --help)"));
    if (!options.Attribute.isEmpty() && options.Ego.isEmpty())
        throw EToolError(QStringLiteral("--attribute is the ego's: it wants --ego"));
    if (!options.Measures.isEmpty()) {
        if (options.Json || !options.Ego.isEmpty())
            throw EToolError(QStringLiteral("--measures writes a graph file and prints no report: leave out --ego, "
                                            "--attribute and --json"));
        if (!TGraphDocument::IsGraphFileName(options.Measures))
            throw EToolError(
                QStringLiteral("--measures writes a graph file ending in .eng, not \"%1\"").arg(options.Measures));
    }
    options.Input = files.first();
    return options;
}

QByteArray AnalyzeGraphFile(const TAnalyzeOptions& options)
{
    TEgoNetGraphDisplay view;
    TGraphDocument document(view);
    OpenGraph(document, options.Input);
    const TAnalysisGraph graph(view.Model());
    if (!options.Measures.isEmpty()) {
        ApplyMeasures(view.Model(), ComputeMeasures(graph));
        ApplyCircles(view.Model(), FindCircles(graph));
        SaveGraph(document, options.Measures);
        return QByteArray();
    }
    const int ego = options.Ego.isEmpty() ? -1 : graph.FindPerson(options.Ego);
    if (!options.Ego.isEmpty() && ego < 0)
        throw EToolError(QStringLiteral("no person \"%1\" in \"%2\"").arg(options.Ego, options.Input));
    TNetworkReport report(graph);
    report.Title = view.Caption;
    report.SetEgo(ego, options.Attribute);
    return options.Json ? report.Json() : report.Text().toUtf8();
}
