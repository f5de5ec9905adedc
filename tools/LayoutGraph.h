#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// What layout was asked to do.
struct TLayoutOptions
{
    QString Input;
    QString Output;
    QSize Size{800, 600};
    // The person to centre, by identifier or caption; none for the spring layout.
    QString Ego;
    // The person to map around, by identifier or caption, instead of a layout run; the sectors
    // follow the person attribute Sectors, or the link type when it is empty.
    QString Map;
    QString Sectors;
    // igraph's layout for large networks instead of the spring layout.
    bool Large = false;
    std::optional<quint32> Seed;
};

// IN.eng OUT.eng [--size WxH] [--ego ID_OR_CAPTION | --map ID_OR_CAPTION [--sectors ATTRIBUTE] |
// --large] [--seed N]; raises EToolError otherwise.
TLayoutOptions ParseLayoutOptions(const QStringList& arguments);

// Loads the graph file into a view of the given size as opening a file does, runs one
// non-animated layout run through the program's own pacing (the spring layout, the layout around
// the ego as the program starts it, the personal map, or the move to the places of the layout for
// large networks, fitted to the view), straightens the links as the end of a run does and
// writes OUT with the program's writer. Dense graphs are laid out without asking. Returns the
// number of steps taken; raises EToolError or EStreamError; needs a QApplication.
int LayoutGraphFile(const TLayoutOptions& options);
