#pragma once

#include "model/TObjectRef.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;
class TEgoNetEdge;
class TEgoNetGraphDisplay;
class TGraphMenus;
class TMnemonics;
class TOrganizedNode;
enum class TGraphMenuItem;

// The menus of a right click on the graph: on a person (Edit, This Is Me, Contacted Today, Focus,
// Personal Map, Arrange Around, Hide, Add to Group, Delete), on a link (Edit on the Connections Page, Hide Its Type,
// Delete), on a group (Rename, Expand or Collapse, Ungroup) and on empty space (New Person,
// Paste, Best Fit, Select All). Each item runs the command that the main menus, the tool bar or
// the pages run; the press has already selected the person or group, and a link under the
// pointer is selected as a click would select it. Also the commands that only these menus and
// Graph > Group offer: renaming a group and collapsing one.
class TContextMenus : public QObject
{
public:
    // The main window's actions whose commands the menus run again.
    struct TActions
    {
        QAction* NewPerson;
        QAction* EditPerson;
        QAction* ThisIsMe;
        QAction* DeletePersons;
        QAction* FocusOn;
        QAction* PersonalMap;
        QAction* BestFit;
        // Graph > Group > Rename... and Collapse, which are enabled here when their menu opens.
        QMenu* GroupMenu;
        QAction* RenameGroup;
        QAction* CollapseGroup;
    };
    TContextMenus(QWidget& window, TEgoNetGraphDisplay& view, TMnemonics& mnemonics, const TActions& actions);
    ~TContextMenus() override;

    // The layout around a person that choosing the person starts.
    std::function<void(TOrganizedNode*)> ArrangeAround;
    // The Connections page, showing the link as it would be made.
    std::function<void(TEgoNetEdge*)> EditLink;
    // The Display page's filter of link types, without the type.
    std::function<void(const QString&)> HideLinkType;
    // The persons (by ID) were in touch today.
    std::function<void(const QStringList&)> MarkContacted;

    // Opens the menu for what lies at the canvas point.
    void Open(QPoint at);

    // The selected group (one alone) gets the name the user types; one step of Undo.
    void RenameGroup();
    // The selected persons go off the picture; they stay in the network and its lists, and
    // Enable All shows them again. One step of Undo.
    void HidePersons();
    // The selected persons were in touch today; one step of Undo.
    void ContactedToday();

private:
    // An item of menu that runs original's command under its own caption and shows its key.
    QAction* Alias(QMenu& menu, const QString& caption, QAction& original);
    // An item of the graph's own command, enabled as the main menus enable it.
    QAction* GraphItem(QMenu& menu, const QString& caption, TGraphMenuItem item, const QKeySequence& key = {});
    void FillGroups();
    // The group selected alone, or none.
    TOrganizedNode* SelectedGroup() const;
    void GroupMenuShown();

    QWidget& FWindow;
    TEgoNetGraphDisplay& FView;
    TActions FActions;
    QMenu* FPerson;
    QMenu* FLink;
    QMenu* FGroup;
    QMenu* FSpace;
    QMenu* FAddToGroup;
    QAction* FThisIsMe = nullptr;
    QAction* FHideType = nullptr;
    QAction* FExpand = nullptr;
    QAction* FCollapse = nullptr;
    // The person or group, and the link, the menus were last opened for.
    TObjectRef<TOrganizedNode> FPersonShown;
    TObjectRef<TEgoNetEdge> FLinkShown;
    QList<QPair<QAction*, QAction*>> FAliases;
    QList<QPair<QAction*, TGraphMenuItem>> FGraphList;
    std::unique_ptr<TGraphMenus> FGraphItems;
};
