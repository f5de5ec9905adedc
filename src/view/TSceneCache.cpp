#include "view/TSceneCache.h"

#include "view/TSceneKey.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace {

// No picture is kept of more device pixels than this (a zoomed view rendered whole).
constexpr int64_t kMaxPixels = int64_t(1) << 24;

// The image that the canvas's painting really lands in, or none.
const QImage* TargetImage(const QPainter& canvas)
{
    const QPaintEngine* engine = canvas.paintEngine();
    const QPaintDevice* target = engine ? engine->paintDevice() : nullptr;
    return target && target->devType() == QInternal::Image ? static_cast<const QImage*>(target) : nullptr;
}

} // namespace

bool TSceneCache::Keepable(const QPainter& canvas, const QRect& area)
{
    // The picture is copied pixel for pixel: the canvas must paint into an image of the device's
    // pixels, moved by whole pixels only, without blending of its own.
    if (!canvas.isActive() || area.isEmpty() || canvas.paintEngine()->type() != QPaintEngine::Raster)
        return false;
    const QImage* target = TargetImage(canvas);
    if (!target)
        return false;
    const qreal ratio = target->devicePixelRatio();
    const QTransform device = canvas.deviceTransform();
    return ratio == std::round(ratio) && canvas.device()->devicePixelRatio() == ratio
           && canvas.worldTransform().isIdentity() && device.type() <= QTransform::TxScale
           && device.m11() == ratio && device.m22() == ratio && device.dx() == std::round(device.dx())
           && device.dy() == std::round(device.dy()) && canvas.opacity() == 1.0
           && canvas.compositionMode() == QPainter::CompositionMode_SourceOver
           && int64_t(target->width()) * target->height() <= kMaxPixels;
}

uint64_t TSceneCache::CanvasKey(const QPainter& canvas)
{
    TSceneKey key;
    key.Add(canvas);
    const QPaintDevice& device = *canvas.device();
    key.Add(device.logicalDpiX(), device.logicalDpiY());
    const QImage& target = *TargetImage(canvas);
    key.Add(target.width(), target.height());
    key.Add(uint64_t(target.format()));
    key.AddReal(target.devicePixelRatio());
    const QTransform transform = canvas.deviceTransform();
    key.Add(int32_t(transform.dx()), int32_t(transform.dy()));
    return key.Value().Reads;
}

void TSceneCache::Paint(QPainter& canvas, const QRect& area, const TKey& key, const TPaint& paint)
{
    const bool copiedBefore = FLastCopied;
    FLastCopied = false;
    if (!Keepable(canvas, area)) {
        paint(canvas);
        return;
    }
    // Taken before painting changes the canvas's pen and brush.
    const uint64_t canvasKey = CanvasKey(canvas);
    const auto sceneKey = [&] {
        TSceneKey::TValue value = key();
        TSceneKey both;
        both.Add(value.Reads);
        both.Add(canvasKey);
        value.Reads = both.Value().Reads;
        return value;
    };
    const TSceneKey::TValue now = sceneKey();
    // The picture has the target's pixels where the canvas paints them.
    const auto copy = [&] {
        canvas.drawImage(QRectF(area), FPicture, canvas.deviceTransform().mapRect(QRectF(area)));
    };
    if (FKey == now && FArea.contains(area)) {
        copy();
        FLastCopied = true;
        FLastReads = now.Reads;
        return;
    }
    // Changed twice in a row: the scene moves, and a picture kept now would only be painted over.
    // Label corners stored since do not count: painting a moved scene stores new ones.
    const bool moving = !copiedBefore && FLastReads && *FLastReads != now.Reads;
    FLastReads = now.Reads;
    if (moving || !Repaint(canvas, paint)) {
        paint(canvas);
        return;
    }
    FArea = area;
    copy();
    // Painting that changed what it reads (a group's shape, a link's visibility) might paint
    // otherwise the next time: only a picture whose painting left all it reads as it found it is
    // as good as painting anew. What it stored goes with the picture.
    const TSceneKey::TValue after = sceneKey();
    FLastReads = after.Reads;
    if (after.Reads == now.Reads)
        FKey = after;
}

bool TSceneCache::Repaint(const QPainter& canvas, const TPaint& paint)
{
    // The same size, format and resolution as the target: Qt draws lines that leave the device
    // otherwise than lines that leave the clip, so the picture must end where the target ends.
    const QImage& target = *TargetImage(canvas);
    const QPaintDevice& device = *canvas.device();
    const int dpiX = device.logicalDpiX();
    const int dpiY = device.logicalDpiY();
    FKey.reset();
    if (FPicture.size() != target.size() || FPicture.format() != target.format()
        || FPicture.devicePixelRatio() != target.devicePixelRatio() || FPicture.logicalDpiX() != dpiX
        || FPicture.logicalDpiY() != dpiY) {
        FPicture = QImage(target.size(), target.format());
        if (FPicture.isNull())
            return false;
        FPicture.setDevicePixelRatio(target.devicePixelRatio());
        // Label fonts are sized by the device's resolution, which the picture must report alike.
        FPicture.setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
        FPicture.setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
        if (FPicture.logicalDpiX() != dpiX || FPicture.logicalDpiY() != dpiY) {
            FPicture = QImage();
            return false;
        }
    }
    QPainter painter(&FPicture);
    painter.setFont(canvas.font());
    painter.setPen(canvas.pen());
    painter.setBrush(canvas.brush());
    painter.setRenderHints(canvas.renderHints());
    const QTransform transform = canvas.deviceTransform();
    const qreal ratio = target.devicePixelRatio();
    painter.translate(transform.dx() / ratio, transform.dy() / ratio);
    paint(painter);
    return true;
}
