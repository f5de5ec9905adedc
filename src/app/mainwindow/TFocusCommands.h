#pragma once

#include <QString>

#include <functional>

class QAction;
class QWidget;
class TEgoNetGraphDisplay;
class TOrganizedNode;

// Graph > Focus on Chosen Person, Widen Focus (+), Narrow Focus (-) and Show Everyone. Focus is
// a way of looking: none of these changes the network, marks it changed or takes an undo step.
class TFocusCommands
{
public:
    struct TActions
    {
        QAction* FocusOn;
        QAction* Widen;
        QAction* Narrow;
        QAction* ShowEveryone;
    };
    // The actions' keys act only while the graph (inside host) has the keyboard, so that "+" and
    // "-" typed into a page's field or grid stay text.
    TFocusCommands(TEgoNetGraphDisplay& view, QWidget& host, const TActions& actions);

    // The person the focus goes to; none, after telling the user, when no one is chosen.
    std::function<TOrganizedNode*()> ChosenPerson;
    // A short word of what is shown now, for the status bar.
    std::function<void(const QString&)> OnDone;

    void FocusOnChosen();
    void Widen();
    void Narrow();
    void ShowEveryone();

private:
    void Shown();

    TEgoNetGraphDisplay& FView;
};
