#pragma once

#include "looks/LegendContent.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>

class QPainter;
class TEgoNetModel;

// The legend box the graph's one paint routine draws over the graph, so that the screen,
// pictures, prints and rendered files all show it. It keeps what it derived from the network
// until told the network changed, so that a paint costs the box alone.
class TLegend
{
public:
    bool Shown = false;

    // The network was edited, opened or restored: the next paint derives the legend anew.
    void Forget() { FDerived = false; }
    // What the legend shows now.
    const QList<TLegendSection>& Sections(const TEgoNetModel& model);

    // When shown and not empty, paints the legend into the corner of what the canvas's device
    // shows (in canvas coordinates), or of within when given, where it covers the fewest persons;
    // returns the box, or an empty rectangle.
    QRect Paint(QPainter& canvas, const TEgoNetModel& model, const QRect& within = QRect());

    // The corner of frame, kept off its edges, for a box of the size that covers the fewest shown
    // persons: bottom left, bottom right, top right, top left, the first of equals.
    static QRect Place(QSize size, const QRect& frame, const TEgoNetModel& model);
    // The box's size for these sections; with a canvas, also paints them with the box's top-left
    // corner at origin.
    static QSize Lay(const QList<TLegendSection>& sections, QPainter* canvas, QPoint origin = {});

private:
    QList<TLegendSection> FSections;
    QSize FSize;
    // The box as painted for screens and pictures, made at the first paint after deriving.
    QImage FPicture;
    bool FDerived = false;
    // A network that gained or lost persons or links is derived anew even unannounced.
    int FNodeCount = -1;
    int FLinkCount = -1;
};

// The sample of a legend item centred in box: a colour swatch, a shape, a person's size, a link's
// line or width; the dialogs that choose looks show the same.
void PaintLegendSample(QPainter& canvas, const QRect& box, TLegendSection::TKind kind, const TLegendItem& item);
