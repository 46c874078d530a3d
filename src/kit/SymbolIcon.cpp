/*
 * Turns symbol names into tinted pixmaps. A registry, filled on first use, maps names to SVG paths
 * and parses a file when its symbol is first needed. pixmap() renders, tints and stores the result
 * in QPixmapCache, and both paint() and icon() go through it. The registry has no lock and pixmaps
 * belong to the GUI thread, so call these functions from there.
 */
#include "kit/SymbolIcon.h"

#include <QDir>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <memory>

// Stays outside the namespace because Q_INIT_RESOURCE declares a function that has to be found in
// the global one.
static void initBrandResources()
{
    // The resources live in a static library; naming them keeps the linker from dropping them.
    Q_INIT_RESOURCE(BrandResources);
}

namespace SymbolIcon {

namespace {

struct Registry
{
    QHash<QString, QString> paths;
    QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;

    Registry()
    {
        initBrandResources();
        const QDir folder(QStringLiteral(":/symbols"));
        for (const QString &file : folder.entryList({QStringLiteral("*.svg")}, QDir::Files)) {
            QString name = file;
            // Drops ".svg" and keeps earlier dots: "stopwatch.fill.svg" becomes "stopwatch.fill".
            name.chop(4);
            paths.insert(name, folder.filePath(file));
        }
    }

    // Null for an unknown name or a file that is not valid SVG; a failure is not remembered, so
    // the next call tries again. The registry owns the renderer, and registerSymbol() for the same
    // name drops it, so do not keep the pointer.
    QSvgRenderer *renderer(const QString &name)
    {
        if (auto it = renderers.constFind(name); it != renderers.constEnd())
            return it->get();
        const QString path = paths.value(name);
        if (path.isEmpty())
            return nullptr;
        auto made = std::make_shared<QSvgRenderer>(path);
        if (!made->isValid())
            return nullptr;
        renderers.insert(name, made);
        return made.get();
    }
};

Registry &registry()
{
    static Registry r;
    return r;
}

QString cacheKey(const QString &name, const QColor &tint, int size, qreal ratio)
{
    return QStringLiteral("symbol:%1:%2:%3:%4").arg(name).arg(tint.rgba(), 8, 16).arg(size).arg(ratio);
}

}

QStringList names()
{
    QStringList all = registry().paths.keys();
    all.sort();
    return all;
}

bool has(const QString &name)
{
    return registry().paths.contains(name);
}

void registerSymbol(const QString &name, const QString &svgPath)
{
    // The cache key holds the name and not the path, so without the clearing a replaced symbol
    // would still show its old picture. Clearing empties the cache for the whole application.
    registry().paths.insert(name, svgPath);
    registry().renderers.remove(name);
    QPixmapCache::clear();
}

bool paint(QPainter &painter, const QString &name, const QRectF &rect, const QColor &tint)
{
    const qreal side = qMin(rect.width(), rect.height());
    if (side <= 0 || !registry().renderer(name))
        return false;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Rounded up so the picture is scaled down, not up: a side of 15.2 draws from a 16 pixel
    // pixmap.
    const int px = qCeil(side);
    const QPixmap tinted = pixmap(name, tint, px, ratio);
    const QRectF target(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, tinted, QRectF(QPointF(0, 0), QSizeF(tinted.size())));
    painter.restore();
    return true;
}

QPixmap pixmap(const QString &name, const QColor &tint, int size, qreal devicePixelRatio)
{
    QSvgRenderer *renderer = registry().renderer(name);
    if (!renderer || size <= 0)
        return QPixmap();
    const QString key = cacheKey(name, tint, size, devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;

    // Drawn in black, then the tint takes the shape's coverage: one colour,
    // smooth edges, whatever colours the file uses.
    QImage image(QSize(size, size) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        renderer->render(&p, QRectF(QPointF(0, 0), QSizeF(image.size())));
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), tint);
    }
    QPixmap result = QPixmap::fromImage(image);
    // Set only after the drawing, which works in raw pixels: size 16 at ratio 2 fills a 32 by 32
    // image that then counts as 16 wide.
    result.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, result);
    return result;
}

QIcon icon(const QString &name, const QColor &tint)
{
    QIcon result;
    for (const int size : {16, 22, 24, 32, 48})
        result.addPixmap(pixmap(name, tint, size));
    return result;
}

}
