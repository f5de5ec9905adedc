#pragma once

#include <QList>
#include <QSize>

class QTabWidget;
class QWidget;

// Fills the available area of the screen but for a margin of 5 pixels, the frame and title bar
// included. Before the window manager has framed the window, the title bar's height is a guess.
void FitToScreen(QWidget& window);

// Gives a window of its own the size it wants, but at most nine tenths of the available area of
// the screen its owner is on (room for the frame and a glimpse of the program behind), and
// centres it there.
void PlaceWithin(QWidget& window, const QWidget& owner, QSize wanted);

// Puts the form into a scroll area that fills the tab, named by the tab's caption: a form taller
// or wider than the tab scrolls inside it instead of stretching the window.
void DockForm(QTabWidget& tabs, QWidget& tab, QWidget& form);

// How many pixels the tab's scroll area lacks to show the widest form beside a vertical scroll
// bar; 0 when it has room.
int MissingFormWidth(const QWidget& area, const QList<QWidget*>& forms);
