#pragma once

#include <QObject>

class TEgoNetGraphDisplay;
class TOrganizeThread;

// While Shift or Ctrl is held down in the program, a running layout of the view waits, so that
// the persons about to be Shift- or Ctrl-clicked stay under the pointer; once both are let go
// (or the program loses the keyboard), it goes on where it stopped. It watches the keys and the
// pointer of the whole application, since the keyboard focus may be on a page.
class TLayoutHold : public QObject
{
public:
    explicit TLayoutHold(TEgoNetGraphDisplay& view);

    // The layout waiting for the keys, or none.
    const TOrganizeThread* Held() const { return FHeld; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Hold(bool held);

    TEgoNetGraphDisplay& FView;
    TOrganizeThread* FHeld = nullptr;
};
