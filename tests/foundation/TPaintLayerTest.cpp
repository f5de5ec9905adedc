/*
 * Checks that TPaintLayer gives the same pixels as painting straight onto a canvas. A painter is
 * first checked with Prepare, the layer is painted through Paint from a helper thread, and LayOver
 * then puts the result on the painter. The first test paints the same seeded random figures both
 * ways under several clips and shifts and demands identical images; the second shows Prepare
 * refusing painters that could leave pixels partly covered or that do not paint to a plain raster
 * image.
 */
#include "foundation/TPaintLayer.h"

#include "foundation/THelperThread.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Figures that leave every pixel they touch opaque: opaque colours, no antialiasing, pictures
// that are see-through wholly or not at all, text on an opaque box.
void PaintOpaqueFigures(QPainter& painter, quint32 seed)
{
    // The fixed seed makes every call with the same seed draw the same figures, so the straight
    // and layered images can be compared.
    QRandomGenerator random(seed);
    // Points reach past the 240 by 160 canvas on every side, so figures are cut by edges and
    // clips.
    const auto point = [&] { return QPoint(random.bounded(-20, 260), random.bounded(-20, 180)); };
    // Setting the alpha byte to FF keeps every colour opaque.
    const auto colour = [&] { return QColor::fromRgb(0xFF000000 | random.generate()); };
    QImage sprite(9, 9, QImage::Format_ARGB32_Premultiplied);
    // The sprite is clear except for its opaque diagonal, so each pixel is see-through wholly or
    // not at all.
    sprite.fill(0);
    for (int i = 0; i < 9; ++i)
        sprite.setPixel(i, i, 0xFF204060);
    for (int i = 0; i < 150; ++i) {
        // Pen widths 0 to 3 and pen styles 1 to 5, from solid through the dashed and dotted ones.
        painter.setPen(QPen(colour(), random.bounded(4), Qt::PenStyle(1 + random.bounded(5))));
        // Every third figure is drawn without a brush.
        painter.setBrush(i % 3 ? QBrush(colour()) : QBrush());
        switch (i % 5) {
        case 0:
            painter.drawLine(point(), point());
            break;
        case 1:
            painter.drawEllipse(QRect(point(), QSize(random.bounded(40), random.bounded(40))));
            break;
        case 2:
            painter.drawPolygon(QPolygon({point(), point(), point()}));
            break;
        case 3:
            painter.drawImage(point(), sprite);
            break;
        default: {
            const QRect box(point(), QSize(60, 16));
            painter.fillRect(box, colour());
            painter.drawText(box, "Label");
            break;
        }
        }
    }
}

QImage Background(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    PaintOpaqueFigures(painter, 1);
    return image;
}

TEST(PaintLayer, LaidOverGivesThePixelsOfPaintingStraightOn)
{
    // Painted on the helper thread, with and without a clip, shifted by whole pixels or not.
    THelperThread helper;
    TPaintLayer layer;
    // A clip inside the canvas, one covering it whole, and one reaching above the top under a
    // shift that is still whole pixels.
    for (const auto& [clip, shift] : {std::pair(QRect(10, 5, 200, 140), QPoint()), std::pair(QRect(0, 0, 240, 160), QPoint()),
                                      std::pair(QRect(40, -10, 100, 90), QPoint(-30, 17))}) {
        QImage straight = Background(QSize(240, 160));
        QImage layered = straight;
        {
            QPainter painter(&straight);
            painter.translate(shift);
            painter.setClipRect(clip);
            PaintOpaqueFigures(painter, 2);
        }
        QPainter painter(&layered);
        painter.translate(shift);
        painter.setClipRect(clip);
        ASSERT_TRUE(layer.Prepare(painter));
        // The figures go onto the layer from the helper thread; LayOver then puts them on the
        // canvas.
        helper.Run([&] { layer.Paint([](QPainter& on) { PaintOpaqueFigures(on, 2); }); }, [] {});
        layer.LayOver(painter);
        // Ending the painter makes sure its work is in layered before the comparison.
        painter.end();
        EXPECT_EQ(layered, straight);
    }
}

TEST(PaintLayer, RefusesCanvasesThatPaintPartialPixelsOrAreNotRaster)
{
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    TPaintLayer layer;
    // Each setup changes one thing that can give partly covered pixels or a mapping off whole
    // pixels: antialiasing, smooth scaling, opacity, blending, scaling and a half-pixel shift.
    const std::function<void(QPainter&)> setups[] = {
        [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); },
        [](QPainter& p) { p.setRenderHint(QPainter::SmoothPixmapTransform); },
        [](QPainter& p) { p.setOpacity(0.5); },
        [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); },
        [](QPainter& p) { p.scale(2, 2); },
        [](QPainter& p) { p.translate(0.5, 0); },
    };
    for (const auto& setup : setups) {
        QPainter painter(&image);
        setup(painter);
        EXPECT_FALSE(layer.Prepare(painter));
    }
    QImage sharp(QSize(100, 100), QImage::Format_ARGB32_Premultiplied);
    // A device pixel ratio of 2 is refused as well.
    sharp.setDevicePixelRatio(2);
    QPainter highResolution(&sharp);
    EXPECT_FALSE(layer.Prepare(highResolution));
    QPicture picture;
    // A QPicture records commands rather than pixels, so it is no raster canvas.
    QPainter recording(&picture);
    EXPECT_FALSE(layer.Prepare(recording));
    QPainter plain(&image);
    // The same image with a plain painter is accepted, so the refusals above come from the setups
    // alone.
    EXPECT_TRUE(layer.Prepare(plain));
}

} // namespace
