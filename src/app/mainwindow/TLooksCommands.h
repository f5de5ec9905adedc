#pragma once

#include "looks/TLookMapping.h"

#include <QString>

#include <functional>

class QAction;
class QWidget;
class TEgoNetGraphDisplay;

// The tool bar's looks by attribute (label, colour, shape, size, link colour, grouping) and
// Graph > Show Legend. Each look opens its chooser and, on OK, is one undo step; the legend's
// switch is kept in the program's settings file.
class TLooksCommands
{
public:
    struct TActions
    {
        QAction* Label;
        QAction* Colour;
        QAction* Shape;
        QAction* Size;
        QAction* LinkColour;
        QAction* Grouping;
        QAction* ShowLegend;
    };
    // Shows the looks' tool buttons, captioned by their hints, and sets the legend as last left.
    TLooksCommands(QWidget& window, TEgoNetGraphDisplay& view, const TActions& actions);

    // The network's looks, labels or groups changed: the pages show them.
    std::function<void()> OnChanged;
    // A short word of what was done, for the status bar.
    std::function<void(const QString&)> OnDone;

    // Runs the chooser of the kind of look, titled caption, and applies what was chosen.
    void Choose(TLookKind kind, const QString& caption);
    void ShowLegend(bool shown);

private:
    QWidget& FWindow;
    TEgoNetGraphDisplay& FView;
};
