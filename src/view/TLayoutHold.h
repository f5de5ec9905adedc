#pragma once

#include <QObject>

// Whether Shift or Ctrl is held down in the program: while it is, the view's layouts take no step
// (ILayoutView::LayoutHeld), so that the persons about to be Shift- or Ctrl-clicked stay under
// the pointer; once both are let go (or the program loses the keyboard) they go on where they
// stopped. It watches the keys and the pointer of the whole application, since the keyboard
// focus may be on a page.
class TLayoutHold : public QObject
{
public:
    TLayoutHold();

    bool Holding() const { return FHolding; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FHolding = false;
};
