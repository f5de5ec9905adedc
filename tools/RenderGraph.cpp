/*
 * Turns the arguments of the render verb into a TRenderOptions, refusing an output whose suffix is
 * not a known picture format. It then loads the graph into a view of the asked size, optionally
 * fits it, sets whether the legend shows, and saves the image at the chosen depth. Any failure
 * ends in EToolError or a load error.
 */
#include "RenderGraph.h"

#include "ToolView.h"

#include "output/PictureFiles.h"
#include "output/TGraphOutput.h"
#include "output/TGraphPrinter.h"
#include "view/TEgoNetGraphDisplay.h"
#include "view/TGraphDocument.h"

#include <QFileInfo>

TRenderOptions ParseRenderOptions(const QStringList& arguments)
{
    TRenderOptions options;
    const QStringList files = ScanArguments(
        arguments, {"--size", "--depth"}, {"--fit", "--whole", "--legend"},
        [&](const QString& option, const QString& value) {
            if (option == "--fit") {
                options.Fit = true;
            } else if (option == "--legend") {
                options.Legend = true;
            } else if (option == "--whole") {
                options.Whole = true;
            } else if (option == "--size") {
                options.Size = ParseViewSize(value);
            } else {
                bool ok = false;
                options.Depth = value.toInt(&ok);
                // Only 1, 4, 8 and 24 are taken; "16" and "abc" raise EToolError.
                if (!ok || (options.Depth != 1 && options.Depth != 4 && options.Depth != 8 && options.Depth != 24))
                    throw EToolError(QStringLiteral("--depth wants 1, 4, 8 or 24, not \"%1\"").arg(value));
            }
        });
    if (files.size() != 2)
        throw EToolError(QStringLiteral("render wants IN.eng OUT (see --help)"));
    options.Input = files[0];
    options.Output = files[1];
    // The output's suffix is lowercased before the check, so "OUT.PNG" is compared as "png".
    const QStringList& suffixes = TGraphPrinter::PictureSuffixes();
    if (!suffixes.contains(QFileInfo(options.Output).suffix().toLower()))
        throw EToolError(QStringLiteral("cannot tell the picture format of \"%1\": use %2")
                             .arg(options.Output, SuffixesText(suffixes)));
    return options;
}

void RenderGraphFile(const TRenderOptions& options)
{
    TEgoNetGraphDisplay view;
    view.resize(options.Size);
    TGraphDocument document(view);
    OpenGraph(document, options.Input);
    NotePlainOutput(document, options.Output);
    if (options.Fit)
        view.BestFit();
    // Set both ways, so the legend is hidden unless --legend was given.
    view.Legend().Shown = options.Legend;

    TGraphOutput output;
    view.SetOutput(&output);
    // A false result from SaveImage becomes EToolError naming the output file.
    if (!view.SaveImage(options.Output, options.Depth, options.Whole))
        throw EToolError(QStringLiteral("cannot write \"%1\"").arg(options.Output));
}
