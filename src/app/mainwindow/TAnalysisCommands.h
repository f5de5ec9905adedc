#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TAnalysisProgress;
class TEgoNetGraphDisplay;
class TfrmSummary;
class TGraphDocument;

// Person > Summary... (whose circles can be renamed, one undo step each), Graph > Compute
// Measures, Graph > Find Circles and Graph > Layout > Layout for Large Networks. Each works on a snapshot of the network on a worker thread, with a
// progress dialog and Cancel when it takes a while, and changes the network, if at all, in one
// undo step once it is done; a cancel or a failure changes nothing.
class TAnalysisCommands
{
public:
    TAnalysisCommands(QWidget& window, TEgoNetGraphDisplay& view);
    ~TAnalysisCommands();

    // The person the Summary is about at first: the one chosen on the Persons page.
    std::function<QString()> ChosenPersonID;
    // The network's persons got new attributes or colours: the pages show them.
    std::function<void()> OnChanged;
    // A short word of what was done, for the status bar.
    std::function<void(const QString&)> OnDone;

    void Summary();
    void ComputeMeasures();
    void FindCircles();
    // Runs igraph's layout for large networks and moves the persons there through the document,
    // animated and fitted to the window.
    void LargeLayout(TGraphDocument& document);

    TfrmSummary* SummaryWindow() const { return FSummary; }

private:
    // Runs the work on a worker thread; false, after telling the user when it failed, unless
    // it ran to its end.
    bool Run(const QString& label, const std::function<void(TAnalysisProgress*)>& work);
    void Changed(const QString& step, const QString& done);
    // The persons of a list of the report, selected on the graph.
    void SelectPersons(const QStringList& ids);

    QWidget& FWindow;
    TEgoNetGraphDisplay& FView;
    TfrmSummary* FSummary = nullptr;
};
