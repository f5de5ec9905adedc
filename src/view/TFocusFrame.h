#pragma once

#include <QWidget>

// The dashed frame round the part of the graph in sight, shown while the keys go to the graph. It
// lies over the view where the scroll box shows it, and moves back there whenever the view moves,
// so that scrolling never carries it along with the picture. Painting the view into a picture or a
// print leaves it out, being a child window of its own.
class TFocusFrame : public QWidget
{
public:
    // Over view, a child of the area of host that shows it.
    TFocusFrame(QWidget& view, QWidget& host);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the part of the view that the area shows.
    void Follow();

    QWidget& FView;
    QWidget& FHost;
};
