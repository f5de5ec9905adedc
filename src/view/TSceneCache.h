#pragma once

#include "view/TSceneKey.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

class QPainter;

// The picture of the graph as last painted onto the screen, kept so that a repaint which would
// paint the same (a rubber band or a drag rectangle moving over it, a part uncovered, a tooltip
// going) is one copy. What painting reads and stores is given as a key (TSceneKey). The picture
// is used again only while what painting reads is what it was painted from and what painting
// stored is still stored, and only when that painting left what it reads as it found it: then
// the network is also exactly what painting again would leave. When only the looks of a few
// persons and links changed (a click that selects, a colour), only where they lie is painted
// again: Qt draws nearly every figure inside a clip rectangle as it draws it without one. A scene that
// changes from one paint to the next (an animated layout) is painted straight onto the canvas.
class TSceneCache
{
public:
    // What painting would read now, with the looks of the persons and links when asked for.
    using TKey = std::function<TSceneKey::TValue(TSceneKey::TLooks*)>;
    // Paints the given part of the scene.
    using TPaint = std::function<void(QPainter&, const QRect&)>;
    // The part to paint again for a change of the looks alone of the persons and links at these
    // places of the model's lists; none when only painting all gives what painting anew gives.
    using TDamage =
        std::function<std::optional<QRect>(std::span<const qsizetype> nodes, std::span<const qsizetype> links)>;

    // Paints area of the scene onto canvas. Canvases other than plain raster ones in whole
    // pixels (drawings, prints, scaled copies) are always painted.
    void Paint(QPainter& canvas, const QRect& area, const TKey& key, const TPaint& paint, const TDamage& damage);
    // Whether the last Paint copied the kept picture, unchanged or painted again in part.
    bool LastCopied() const { return FLastCopied; }
    bool LastDamaged() const { return FLastDamaged; }

private:
    static bool Keepable(const QPainter& canvas, const QRect& area);
    // What painting reads of the canvas: its state, device and place on the target.
    static uint64_t CanvasKey(const QPainter& canvas);
    // Paints part into the picture, sized and set up as the canvas's target; false when there is
    // no room.
    bool Repaint(const QPainter& canvas, const TPaint& paint, const QRect& part);
    // The part of the picture that the looks changed since it was painted; none when more than
    // looks changed or too much to be worth it.
    std::optional<QRect> Damaged(const TSceneKey::TValue& now, const TSceneKey::TLooks& looks,
                                 const TDamage& damage) const;

    // As large as the target; FArea of it, in the canvas's coordinates, is painted.
    QImage FPicture;
    QRect FArea;
    // The key that painting the picture left, while the picture is worth showing again.
    std::optional<TSceneKey::TValue> FKey;
    // The looks of the persons and links the picture shows, while FKey is kept.
    TSceneKey::TLooks FLooks;
    // What the last paint read.
    std::optional<uint64_t> FLastReads;
    bool FLastCopied = false;
    bool FLastDamaged = false;
};
