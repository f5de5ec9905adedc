/*
 * Implements the analyze tool. ParseAnalyzeOptions turns the arguments into TAnalyzeOptions and
 * rejects bad combinations with EToolError. AnalyzeGraphFile opens the input in an unshown view
 * and document and builds a TAnalysisGraph from its model. It then does one of three things. With
 * Measures, it adds measures and circles to the model, saves it and returns nothing. With Path, it
 * returns how two persons connect. Otherwise it returns the network report for an ego. The last
 * two give plain text or JSON as Json asks.
 */
#include "AnalyzeGraph.h"

#include "ToolView.h"

#include "analysis/TCircles.h"
#include "analysis/TConnectionPaths.h"
#include "analysis/TNetworkMeasures.h"
#include "analysis/TNetworkReport.h"
#include "view/TEgoNetGraphDisplay.h"
#include "view/TGraphDocument.h"

TAnalyzeOptions ParseAnalyzeOptions(const QStringList& arguments)
{
    TAnalyzeOptions options;
    // --path takes two values, which the scanning of the other options does not know.
    QStringList rest = arguments;
    // For ["in.eng", "--path", "Ann", "Bob", "--json"], Path becomes [Ann, Bob] and rest becomes
    // ["in.eng", "--json"].
    const qsizetype path = rest.indexOf(QStringLiteral("--path"));
    if (path >= 0) {
        // Both values must follow --path; with only "in.eng --path Ann" the index is 1, 1 + 2 >=
        // 3, and it throws.
        if (path + 2 >= rest.size())
            throw EToolError(QStringLiteral("--path wants two persons"));
        options.Path = rest.mid(path + 1, 2);
        rest.remove(path, 3);
    }
    // --json is the only flag, and any other option whose value is blank or only spaces is
    // refused.
    const QStringList files = ScanArguments(rest, {"--ego", "--attribute", "--measures"}, {"--json"},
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
    // Exactly one name must be left once the options are taken out, and it becomes the input file.
    if (files.size() != 1)
        throw EToolError(QStringLiteral("analyze wants IN.eng [--ego PERSON] [--attribute NAME] [--json], IN.eng "
                                        "--path A B [--json] or IN.eng --measures OUT.eng (see --help)"));
    if (!options.Path.isEmpty() && (!options.Ego.isEmpty() || !options.Attribute.isEmpty() ||
                                    !options.Measures.isEmpty()))
        throw EToolError(QStringLiteral("--path prints how two persons are connected: leave out --ego, --attribute "
                                        "and --measures"));
    if (!options.Measures.isEmpty()) {
        if (options.Json || !options.Ego.isEmpty())
            throw EToolError(QStringLiteral("--measures writes a graph file and prints no report: leave out --ego, "
                                            "--attribute and --json"));
        // The output name must be a graph file name, so that measures are written as a network the
        // program can open.
        if (!TGraphDocument::IsGraphFileName(options.Measures))
            throw EToolError(
                QStringLiteral("--measures writes a graph file ending in .eng, not \"%1\"").arg(options.Measures));
    }
    options.Input = files.first();
    return options;
}

namespace {

// FindPerson gives a negative index for no match, which turns into an error naming both the person
// and the file.
int PersonNamed(const TAnalysisGraph& graph, const QString& name, const QString& file)
{
    const int person = graph.FindPerson(name);
    if (person < 0)
        throw EToolError(QStringLiteral("no person \"%1\" in \"%2\"").arg(name, file));
    return person;
}

} // namespace

QByteArray AnalyzeGraphFile(const TAnalyzeOptions& options)
{
    TEgoNetGraphDisplay view;
    TGraphDocument document(view);
    OpenGraph(document, options.Input);
    const TAnalysisGraph graph(view.Model());
    if (!options.Measures.isEmpty()) {
        // Measures and circles go into the view's model, which the document then saves to the
        // Measures file.
        ApplyMeasures(view.Model(), ComputeMeasures(graph));
        ApplyCircles(view.Model(), FindCircles(graph));
        SaveGraph(document, options.Measures);
        return QByteArray();
    }
    if (!options.Path.isEmpty()) {
        // Both ends are looked up first, so an unknown name fails before any path is sought; the
        // network's owner is passed along as well.
        const TConnectionPaths paths = FindConnectionPaths(graph, PersonNamed(graph, options.Path[0], options.Input),
                                                           PersonNamed(graph, options.Path[1], options.Input),
                                                           graph.Owner);
        return options.Json ? paths.Json(graph) : paths.Text(graph).toUtf8();
    }
    // Without --ego the owner is the ego, which is negative when the network marks no owner.
    const int ego = options.Ego.isEmpty() ? graph.Owner : PersonNamed(graph, options.Ego, options.Input);
    if (!options.Attribute.isEmpty() && ego < 0)
        throw EToolError(QStringLiteral("--attribute is the ego's: it wants --ego, or an owner marked in the network"));
    TNetworkReport report(graph);
    // The report is titled with the network's caption as loaded into the view.
    report.Title = view.Caption;
    report.SetEgo(ego, options.Attribute);
    return options.Json ? report.Json() : report.Text().toUtf8();
}
