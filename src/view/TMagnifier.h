#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <array>

class QPainter;
class QWidget;

// A purely visual scale of the whole picture on the screen: persons, pictures, labels, lines and
// the room between them grow together. The canvas, in whose pixels the persons stand and the
// layouts work, keeps its size; the view's widget is the canvas this many times as large. Here
// the widget's pixels (painting, the pointer, the parts to repaint) are converted to the
// canvas's and back. Pictures and prints show the canvas as it is.
class TMagnifier : public QObject
{
public:
    // From no magnification to four times, in these steps.
    static constexpr std::array<double, 7> Steps{1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0};

    double Factor() const { return FFactor; }
    // Clamped to the steps' range.
    void SetFactor(double factor);
    // The step after factor, larger or smaller; factor itself at either end.
    static double NextStep(double factor, bool larger);

    QPoint ToCanvas(QPointF widget) const;
    QPoint ToWidget(QPoint canvas) const;
    QSize ToCanvas(QSize widget) const;
    QSize ToWidget(QSize canvas) const;
    // The canvas pixels that the widget rectangle shows.
    QRect ToCanvas(const QRect& widget) const;
    // The widget pixels that show the canvas region, with a pixel more against rounding.
    QRegion ToWidget(const QRegion& canvas) const;

    // Sets the painter up for the screen's paint event of the widget rectangle area, and gives
    // the part of the canvas to paint.
    QRect Magnify(QPainter& canvas, const QRect& area) const;

    // Mouse events on view reach target with their positions in canvas pixels. Installed after
    // target's own watching, so that target sees every mouse event only once.
    void Watch(QWidget& view, QObject& target);

    // While one lives, painting shows the canvas unmagnified (a picture or a print is made).
    class TPlain
    {
    public:
        explicit TPlain(TMagnifier& magnifier) : FMagnifier(magnifier), FWas(magnifier.FPlain)
        {
            FMagnifier.FPlain = true;
        }
        ~TPlain() { FMagnifier.FPlain = FWas; }
        TPlain(const TPlain&) = delete;
        TPlain& operator=(const TPlain&) = delete;

    private:
        TMagnifier& FMagnifier;
        bool FWas;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double FFactor = 1.0;
    bool FPlain = false;
    QWidget* FView = nullptr;
    QObject* FTarget = nullptr;
};
