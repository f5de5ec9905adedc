#include "view/TSceneCache.h"

#include "view/TSceneKey.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <vector>

namespace {

// No picture is kept of more device pixels than this (a zoomed view rendered whole).
constexpr int64_t kMaxPixels = int64_t(1) << 24;

// Persons and links whose looks changed, beyond which the picture is painted whole again: their
// places are looked up one by one, and the part they cover grows towards the whole.
constexpr size_t kMaxDamaged = 64;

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

void TSceneCache::Paint(QPainter& canvas, const QRect& area, const TKey& key, const TPaint& paint,
                        const TDamage& damage)
{
    const bool servedBefore = FLastCopied || FLastDamaged;
    FLastCopied = false;
    FLastDamaged = false;
    if (!Keepable(canvas, area)) {
        paint(canvas, area);
        return;
    }
    // Taken before painting changes the canvas's pen and brush.
    const uint64_t canvasKey = CanvasKey(canvas);
    const auto sceneKey = [&](TSceneKey::TLooks* looks) {
        TSceneKey::TValue value = key(looks);
        for (uint64_t* part : {&value.Reads, &value.Frame}) {
            TSceneKey both;
            both.Add(*part);
            both.Add(canvasKey);
            *part = both.Value().Frame;
        }
        return value;
    };
    TSceneKey::TLooks looks;
    const TSceneKey::TValue now = sceneKey(&looks);
    // The picture has the target's pixels where the canvas paints them.
    const auto copy = [&] {
        canvas.drawImage(QRectF(area), FPicture, canvas.deviceTransform().mapRect(QRectF(area)));
    };
    // Keeps the picture while its painting left what it reads as it found it. What it stored
    // goes with the picture.
    const auto keep = [&] {
        TSceneKey::TLooks after;
        const TSceneKey::TValue value = sceneKey(&after);
        FLastReads = value.Reads;
        if (value.Reads == now.Reads) {
            FKey = value;
            FLooks = std::move(after);
        }
    };
    if (FKey == now && FArea.contains(area)) {
        copy();
        FLastCopied = true;
        FLastReads = now.Reads;
        return;
    }
    if (const std::optional<QRect> part = Damaged(now, looks, damage); part && FArea.contains(area)) {
        if (!part->isEmpty() && !Repaint(canvas, paint, *part)) {
            paint(canvas, area);
            return;
        }
        copy();
        FLastDamaged = true;
        keep();
        return;
    }
    // Changed twice in a row: the scene moves, and a picture kept now would only be painted over.
    // Label corners stored since do not count: painting a moved scene stores new ones.
    const bool moving = !servedBefore && FLastReads && *FLastReads != now.Reads;
    FLastReads = now.Reads;
    if (moving || !Repaint(canvas, paint, area)) {
        paint(canvas, area);
        return;
    }
    FArea = area;
    copy();
    // Painting that changed what it reads (a group's shape, a link's visibility) might paint
    // otherwise the next time: only a picture whose painting left all it reads as it found it is
    // as good as painting anew.
    keep();
}

std::optional<QRect> TSceneCache::Damaged(const TSceneKey::TValue& now, const TSceneKey::TLooks& looks,
                                          const TDamage& damage) const
{
    if (!FKey || FKey->Frame != now.Frame || FKey->Stores != now.Stores || FLooks.Nodes.size() != looks.Nodes.size()
        || FLooks.Links.size() != looks.Links.size())
        return std::nullopt;
    std::vector<qsizetype> nodes;
    std::vector<qsizetype> links;
    const auto changed = [](const std::vector<uint64_t>& before, const std::vector<uint64_t>& now,
                            std::vector<qsizetype>& places) {
        for (size_t i = 0; i < now.size() && places.size() <= kMaxDamaged; ++i)
            if (before[i] != now[i])
                places.push_back(qsizetype(i));
    };
    changed(FLooks.Nodes, looks.Nodes, nodes);
    changed(FLooks.Links, looks.Links, links);
    if (nodes.size() + links.size() > kMaxDamaged)
        return std::nullopt;
    const std::optional<QRect> damaged = damage(nodes, links);
    if (!damaged)
        return std::nullopt;
    const QRect part = *damaged & FArea;
    // Painting most of the picture again costs what painting all of it does.
    if (int64_t(part.width()) * part.height() * 2 > int64_t(FArea.width()) * FArea.height())
        return std::nullopt;
    return part;
}

bool TSceneCache::Repaint(const QPainter& canvas, const TPaint& paint, const QRect& part)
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
    paint(painter, part);
    return true;
}
