/*
 * Turns the arguments of the layout verb into a TLayoutOptions, then loads the graph into a view
 * of the asked size and picks one organizer: the layout for large networks, the personal map, the
 * ego layout or the spring layout. It starts the run and waits in a local event loop until the
 * view reports the run done. Then it saves the result and returns the step count. The options are
 * checked in ParseLayoutOptions and again against the loaded graph in LayoutGraphFile.
 */
#include "LayoutGraph.h"

#include "ToolView.h"

#include "analysis/TLargeLayout.h"
#include "layout/TEgoOrganizer.h"
#include "layout/TMapOrganizer.h"
#include "view/TEgoNetGraphDisplay.h"
#include "view/TGraphDocument.h"

#include <QEventLoop>

#include <optional>

TLayoutOptions ParseLayoutOptions(const QStringList& arguments)
{
    TLayoutOptions options;
    const QStringList files =
        ScanArguments(arguments, {"--size", "--ego", "--map", "--sectors", "--seed"}, {"--large"},
                      [&](const QString& option, const QString& value) {
            if (option == "--large") {
                options.Large = true;
            } else if (option == "--size") {
                options.Size = ParseViewSize(value);
            } else if (option == "--ego" || option == "--map") {
                // An empty value would quietly fall back to the spring layout.
                if (value.isEmpty())
                    throw EToolError(QStringLiteral("%1 wants a person's identifier or caption").arg(option));
                (option == "--ego" ? options.Ego : options.Map) = value;
            } else if (option == "--sectors") {
                if (value.isEmpty())
                    throw EToolError(QStringLiteral("--sectors wants a person attribute"));
                options.Sectors = value;
            } else {
                // Only --seed reaches this branch, since it is the last option left in the two
                // lists given to ScanArguments; toUInt fails on "-1", on "abc" and on anything
                // above 32 bits.
                bool ok = false;
                options.Seed = value.toUInt(&ok);
                if (!ok)
                    throw EToolError(QStringLiteral("--seed wants a number from 0 to 4294967295, not \"%1\"").arg(value));
            }
        });
    // Counts the layout choices made, so "--ego A --large" gives 2 and is refused, while none at
    // all falls back to the spring layout.
    if (int(!options.Ego.isEmpty()) + int(!options.Map.isEmpty()) + int(options.Large) > 1)
        throw EToolError(QStringLiteral("--ego, --map and --large exclude each other"));
    if (!options.Sectors.isEmpty() && options.Map.isEmpty())
        throw EToolError(QStringLiteral("--sectors goes with --map"));
    // Exactly two plain arguments must remain, the first read as input and the second as output.
    if (files.size() != 2)
        throw EToolError(QStringLiteral("layout wants IN.eng OUT.eng (see --help)"));
    options.Input = files[0];
    options.Output = files[1];
    return options;
}

int LayoutGraphFile(const TLayoutOptions& options)
{
    TEgoNetGraphDisplay view;
    view.resize(options.Size);
    TGraphDocument document(view);
    OpenGraph(document, options.Input);

    // Looks up by identifier first and only then by caption or identifier. An empty value gives
    // nullptr, meaning the option was not given, and group nodes are refused as not being persons.
    const auto person = [&](const QString& idOrCaption) -> TOrganizedNode* {
        if (idOrCaption.isEmpty())
            return nullptr;
        int index = -1;
        TOrganizedNode* found = view.Model().FindNodeByID(idOrCaption);
        if (!found && view.Model().FindNodeByCaptionOrID(idOrCaption, index))
            found = view.Model().GetNode(index);
        if (!found || found->IsGroup)
            throw EToolError(QStringLiteral("no person \"%1\" in \"%2\"").arg(idOrCaption, options.Input));
        return found;
    };
    TOrganizedNode* ego = person(options.Ego);
    TOrganizedNode* centre = person(options.Map);
    // The attribute is checked against the loaded graph's person attribute names, so a misspelt
    // --sectors fails before any layout starts.
    if (!options.Sectors.isEmpty()) {
        QStringList attributes;
        view.Model().NodeAttrNames(attributes);
        if (!attributes.contains(options.Sectors))
            throw EToolError(
                QStringLiteral("no person attribute \"%1\" in \"%2\"").arg(options.Sectors, options.Input));
    }
    // Declared in this scope so it lives through the whole run that is prepared from it; without
    // --seed it is seeded with 1.
    std::optional<TLargeLayout> large;
    if (options.Large)
        large.emplace(TLargeLayout::TInput(view.Model()), options.Seed.value_or(1));
    // Precedence runs large, then map, then ego, then spring; the exclusivity check makes at most
    // one of the first three apply. The casts give the conditional one common type.
    TOrganizeThread& organizer =
        large    ? static_cast<TOrganizeThread&>(document.PrepareLargeLayout(*large, false))
        : centre ? static_cast<TOrganizeThread&>(document.PreparePersonalMap(centre, options.Sectors, false))
        : ego    ? document.PrepareEgoLayout(ego, false)
                 : document.UseSpringLayout();
    // An explicit seed goes to whichever organizer was chosen, the large layout included.
    if (options.Seed)
        organizer.SetRandomSeed(*options.Seed);

    TToolDialogs dialogs;
    QEventLoop loop;
    view.OnOrganizeDone = [&](QObject*) {
        document.LayoutDone();
        loop.quit();
    };
    document.StartLayout();
    // Waits only while the run is still going, because a quit() made before exec() would not end a
    // later exec().
    if (organizer.Running())
        loop.exec();
    const int steps = organizer.StepCount;
    SaveGraph(document, options.Output);
    return steps;
}
