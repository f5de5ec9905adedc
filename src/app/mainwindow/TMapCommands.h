#pragma once

#include <QString>

#include <functional>

class QAction;
class QWidget;
class TGraphDocument;
class TEgoNetGraphDisplay;
class TOrganizedNode;

// Graph > Personal Map Around Chosen Person: asks what the sectors follow (the link type or a
// person attribute) and runs the personal map around the chosen person, one undo step.
class TMapCommands
{
public:
    static inline const QString ByLinkType = QStringLiteral("Link type");

    TMapCommands(QWidget& window, TGraphDocument& document, TEgoNetGraphDisplay& view, QAction& mapAround);

    // The person the map goes around; none, after telling the user, when no one is chosen.
    std::function<TOrganizedNode*()> ChosenPerson;
    // A short word of what was done, for the status bar.
    std::function<void(const QString&)> OnDone;

    void MapAroundChosen();

private:
    QWidget& FWindow;
    TGraphDocument& FDocument;
    TEgoNetGraphDisplay& FView;
};
