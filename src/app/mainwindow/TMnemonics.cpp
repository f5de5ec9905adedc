/*
 * Gives menu items their access letters through WithMnemonics: the bar's titles at once, and each
 * menu's items every time the menu is about to show. A dynamic property marks the menus already
 * connected, so watching a menu twice does not add a second handler. Submenus are watched only
 * when their parent menu opens.
 */
#include "app/mainwindow/TMnemonics.h"

#include "app/WindowHelpers.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Marks a menu that is watched already.
const char* const kWatched = "cwMnemonicsWatched";

} // namespace

TMnemonics::TMnemonics(QMenuBar& bar) : QObject(&bar)
{
    Assign(bar.actions());
    for (QAction* title : bar.actions())
        if (QMenu* menu = title->menu())
            Watch(*menu);
}

void TMnemonics::Watch(QMenu& menu)
{
    if (menu.property(kWatched).toBool())
        return;
    menu.setProperty(kWatched, true);
    // Assigning again at every showing catches items added or renamed since the last time the menu
    // opened.
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu] {
        Assign(menu.actions());
        for (QAction* item : menu.actions())
            if (QMenu* submenu = item->menu())
                Watch(*submenu);
    });
}

void TMnemonics::Assign(const QList<QAction*>& items)
{
    QList<QAction*> shown;
    QStringList texts;
    for (QAction* item : items)
        if (!item->isSeparator() && item->isVisible()) {
            shown.append(item);
            texts.append(item->text());
        }
    // The marked list is read by index, one entry per shown item, and only the texts that changed
    // are set again.
    const QStringList marked = WithMnemonics(texts);
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (marked[i] != texts[i])
            shown[i]->setText(marked[i]);
}
