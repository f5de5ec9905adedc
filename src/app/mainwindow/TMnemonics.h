#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

// Every item of a menu gets an underlined letter of its own, so that Alt and the menu's letter,
// then the item's, reach it (see WithMnemonics): the letters the form file gives stay, items
// added or renamed later (Undo's "Undo Delete Persons", a recent file) get free ones. Done each
// time a menu opens, for the items it has then.
class TMnemonics : public QObject
{
public:
    // The bar's menu titles get their letters now; its menus and their submenus as they open.
    explicit TMnemonics(QMenuBar& bar);

    // The menu's items as it opens, and its submenus' as they open.
    void Watch(QMenu& menu);

    // Gives the items their letters now; separators and hidden items take none.
    static void Assign(const QList<QAction*>& items);
};
