#pragma once

#include "view/TSceneKey.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>

class QPainter;

// The picture of the graph as last painted onto the screen, kept so that a repaint which would
// paint the same (a rubber band or a drag rectangle moving over it, a part uncovered, a tooltip
// going) is one copy. What painting reads and stores is given as a key (TSceneKey). The picture
// is used again only while what painting reads is what it was painted from and what painting
// stored is still stored, and only when that painting left what it reads as it found it: then
// the network is also exactly what painting again would leave. A scene that changes from one
// paint to the next (an animated layout) is painted straight onto the canvas instead.
class TSceneCache
{
public:
    using TKey = std::function<TSceneKey::TValue()>;
    using TPaint = std::function<void(QPainter&)>;

    // Paints area of the scene onto canvas: paint paints it, key tells what it would read now.
    // Canvases other than plain raster ones in whole pixels (drawings, prints, scaled copies) are
    // always painted.
    void Paint(QPainter& canvas, const QRect& area, const TKey& key, const TPaint& paint);
    // Whether the last Paint copied the kept picture.
    bool LastCopied() const { return FLastCopied; }

private:
    static bool Keepable(const QPainter& canvas, const QRect& area);
    // What painting reads of the canvas: its state, device and place on the target.
    static uint64_t CanvasKey(const QPainter& canvas);
    // Paints into the picture, sized and set up as the canvas's target; false when there is no room.
    bool Repaint(const QPainter& canvas, const TPaint& paint);

    // As large as the target; FArea of it, in the canvas's coordinates, is painted.
    QImage FPicture;
    QRect FArea;
    // The key that painting the picture left, while the picture is worth showing again.
    std::optional<TSceneKey::TValue> FKey;
    // What the last paint read.
    std::optional<uint64_t> FLastReads;
    bool FLastCopied = false;
};
