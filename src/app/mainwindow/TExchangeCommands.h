#pragma once

#include <QSet>
#include <QString>

#include <functional>

class QWidget;
class TGraphDocument;
class TEgoNetGraphDisplay;
class TfrmPageAttributes;
class TfrmPagePersons;

// File > Import and File > Export of the main window. What the pages hold is committed first;
// the user chooses the files, and a file that cannot be read or written is reported and changes
// nothing.
class TExchangeCommands
{
public:
    TExchangeCommands(QWidget& window, TGraphDocument& document, TEgoNetGraphDisplay& view,
                      TfrmPagePersons& persons, TfrmPageAttributes& attributes);

    // After an import, before the user is told what was added, merged and skipped: the window
    // shows the graph anew and places the new persons, whose IDs it is given.
    std::function<void(const QSet<QString>&)> OnImported;
    // A short word of what was done, for the status bar.
    std::function<void(const QString&)> OnDone;

    // The chosen files (of the filter's kind) are added to the graph as one undo step.
    void Import(const QString& filter);
    // The graph, or for a vCard the persons checked on the Persons page.
    void Export(const QString& filter, const QString& suffix);

private:
    void CommitPages();

    QWidget& FWindow;
    TGraphDocument& FDocument;
    TEgoNetGraphDisplay& FView;
    TfrmPagePersons& FPersons;
    TfrmPageAttributes& FAttributes;
};
