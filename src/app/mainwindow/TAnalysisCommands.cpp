/*
 * Runs the analysis commands. Each one takes a snapshot of the model (a TAnalysisGraph, or a
 * TLargeLayout::TInput for the layout) and passes its computation to Run, which executes it
 * through RunInBackground with a progress adapter. Only when Run returns true does the command
 * call PrepareEdit, apply the result to the model and report it through Changed or OnDone, so a
 * cancelled or failed run leaves the model as it was. The Summary window is created on first use
 * and reused after that, and its callbacks for selecting persons and renaming circles lead back
 * into this class.
 */
#include "app/mainwindow/TAnalysisCommands.h"

#include "analysis/TAnalysisGraph.h"
#include "analysis/TAnalysisProgress.h"
#include "analysis/TCircles.h"
#include "analysis/TLargeLayout.h"
#include "analysis/TNetworkMeasures.h"
#include "analysis/TNetworkReport.h"
#include "app/WindowHelpers.h"
#include "app/dialogs/BackgroundWork.h"
#include "app/dialogs/TfrmSummary.h"
#include "protect/ProtectedGraphFile.h"
#include "app/mainwindow/WindowFitting.h"
#include "foundation/UserDialogs.h"
#include "view/TEgoNetGraphDisplay.h"
#include "view/TGraphDocument.h"

#include <QWidget>

#include <algorithm>
#include <optional>

TAnalysisCommands::TAnalysisCommands(QWidget& window, TEgoNetGraphDisplay& view)
    : FWindow(window)
    , FView(view)
{
}

TAnalysisCommands::~TAnalysisCommands() = default;

bool TAnalysisCommands::Run(const QString& label, const std::function<void(TAnalysisProgress*)>& work)
{
    // The work fills this in when an analysis error is caught, and it is examined only after
    // RunInBackground has returned.
    QString failure;
    const TWorkEnd end = RunInBackground(&FWindow, label, [&](TProgress& progress) {
        TAnalysisProgress analysis;
        // The analysis reports percentages through its callback, which passes them on to the
        // background progress.
        analysis.OnProgress = [&](int percent) { progress.Report(percent); };
        analysis.Window = &progress;
        try {
            work(&analysis);
        } catch (const EAnalysisCancelled&) {
            progress.Cancelled = true;
        } catch (const EAnalysisError& error) {
            failure = QString::fromStdString(error.what());
        }
    });
    if (!failure.isEmpty())
        UserDialogs().Show(QStringLiteral("The network could not be analysed: ") + failure, TMessageKind::Warning);
    // True only when the work ended as Done and no EAnalysisError was caught. Exception types
    // other than these two are not caught here and leave the lambda.
    return end == TWorkEnd::Done && failure.isEmpty();
}

void TAnalysisCommands::Changed(const QString& step, const QString& done)
{
    // The step is recorded and the view repainted before the callbacks, so that the pages
    // refreshed by OnChanged see the edited model.
    FView.Edited(step);
    FView.update();
    if (OnChanged)
        OnChanged();
    if (OnDone)
        OnDone(done);
}

void TAnalysisCommands::Summary()
{
    // The snapshot is taken on the GUI thread before the worker starts, so the worker never reads
    // the live model.
    const TAnalysisGraph graph(FView.Model());
    std::unique_ptr<TNetworkReport> report;
    if (!Run(QStringLiteral("Working out the summary..."),
             [&](TAnalysisProgress* progress) { report = std::make_unique<TNetworkReport>(graph, progress); }))
        return;
    // The report is set here, because Run returns true only after the lambda has run to its end.
    report->Title = FView.Caption;
    // The callbacks are attached only when the window is first created; later calls only give the
    // existing window a new report.
    if (!FSummary) {
        FSummary = new TfrmSummary(&FWindow);
        PlaceWithin(*FSummary, FWindow, QSize(760, 640));
        FSummary->OnSelectPersons = [this](const QStringList& ids) { SelectPersons(ids); };
        FSummary->OnRenameCircle = [this](const QStringList& ids, const QString& name) {
            FView.PrepareEdit(true);
            // Nodes that WriteBack passes with a negative person index are left unchanged.
            WriteBack(FView.Model(), ids, [&](TEgoNetNode& node, int person) {
                if (person >= 0)
                    StoreValue(node, kCircleNameAttribute, name);
            });
            // An empty name gets its own status text in place of "Circle renamed".
            Changed(QStringLiteral("Rename Circle"), name.isEmpty()
                                                         ? QStringLiteral("The circle has its name found again")
                                                         : QStringLiteral("Circle renamed \"%1\"").arg(name));
        };
        FSummary->AcceptPlainFile = [this] { return AcceptPlainOutput(FView.Protection.get()); };
    }
    // The Summary starts with no person when ChosenPersonID is not set.
    FSummary->ShowReport(std::move(report), ChosenPersonID ? ChosenPersonID() : QString());
    FSummary->show();
    FSummary->raise();
    FSummary->activateWindow();
}

void TAnalysisCommands::ComputeMeasures()
{
    const TAnalysisGraph graph(FView.Model());
    std::optional<TNetworkMeasures> measures;
    if (!Run(QStringLiteral("Computing the measures..."),
             [&](TAnalysisProgress* progress) { measures = ::ComputeMeasures(graph, progress); }))
        return;
    FView.PrepareEdit(true);
    // The measures are set, because Run returned true. For example, 42 entries in PersonIDs give
    // the status "Measures of 42 persons added".
    ApplyMeasures(FView.Model(), *measures);
    Changed(QStringLiteral("Compute Measures"),
            QStringLiteral("Measures of %1 persons added").arg(measures->PersonIDs.size()));
}

void TAnalysisCommands::FindCircles()
{
    const TAnalysisGraph graph(FView.Model());
    std::optional<TCircles> circles;
    if (!Run(QStringLiteral("Finding the circles..."),
             [&](TAnalysisProgress* progress) { circles = ::FindCircles(graph, kCircleSeed, progress); }))
        return;
    // Asked before anything changes, so that the circles and their groups are one undo step.
    int groupable = 0;
    // Only circles with more than one member can become groups. For example, Sizes {3, 1, 2} gives
    // groupable 2, so the question is asked. When every circle has one member, it is never asked.
    for (int size : circles->Sizes)
        groupable += size > 1;
    // Answer 1 is the first caption, Yes.
    const bool group = groupable > 0 &&
                       AskWithCaptions(QStringLiteral("%1 circles found. Make a collapsible group of each circle?")
                                           .arg(circles->Count()),
                                       TMessageKind::Confirmation, {QStringLiteral("Yes"), QStringLiteral("No")}) == 1;
    FView.PrepareEdit(true);
    TEgoNetModel& model = FView.Model();
    ApplyCircles(model, *circles);
    if (group) {
        // Circles are numbered from 1 to Count().
        for (int circle = 1; circle <= circles->Count(); ++circle) {
            const QList<TOrganizedNode*> members = model.FindNodesByIDs(circles->Members(circle));
            // A circle that resolves to fewer than two nodes in the model gets no group.
            if (members.size() < 2)
                continue;
            // GroupSelected groups whatever is selected, so the selection is cleared and then set
            // to exactly this circle's members.
            model.SelectAll(false);
            for (TOrganizedNode* member : members)
                member->SetSelected(true);
            model.GroupSelected(QStringLiteral("Circle %1").arg(circle), FView.Settings());
        }
        // After the grouping, nothing is left selected.
        model.SelectAll(false);
    }
    Changed(QStringLiteral("Find Circles"), QStringLiteral("%1 circles found").arg(circles->Count()));
}

void TAnalysisCommands::LargeLayout(TGraphDocument& document)
{
    // A running layout would go on moving the persons while their new places are worked out.
    document.PauseLayout();
    const TLargeLayout::TInput input(FView.Model());
    std::optional<TLargeLayout> layout;
    if (!Run(QStringLiteral("Laying out the network..."),
             [&](TAnalysisProgress* progress) { layout.emplace(input, 1, TLargeLayout::DefaultLinkLength, progress); }))
        return;
    FView.PrepareEdit(true);
    document.StartLargeLayout(*layout);
    if (OnDone)
        OnDone(QStringLiteral("%1 persons laid out for a large network")
                   .arg(std::count(layout->Placed.cbegin(), layout->Placed.cend(), true)));
}

void TAnalysisCommands::SelectPersons(const QStringList& ids)
{
    TEgoNetModel& model = FView.Model();
    model.SelectAll(false);
    const QList<TOrganizedNode*> persons = model.FindNodesByIDs(ids);
    for (TOrganizedNode* person : persons)
        person->SetSelected(true);
    // Links are selected to match the newly selected persons.
    model.UpdateLinkSelection();
    FView.update();
    if (OnDone)
        OnDone(QStringLiteral("%1 persons selected").arg(persons.size()));
}
