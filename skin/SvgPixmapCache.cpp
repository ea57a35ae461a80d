#include "skin/SvgPixmapCache.h"

#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <memory>

namespace {

QSvgRenderer *rendererFor(const QString &path)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    auto found = renderers.find(path);
    if (found == renderers.end())
        found = renderers.insert(path, std::make_shared<QSvgRenderer>(path));
    return found->get();
}

} // namespace

QSize SvgPixmapCache::defaultSize(const QString &path)
{
    if (path.isEmpty())
        return {};
    QSvgRenderer *renderer = rendererFor(path);
    return renderer->isValid() ? renderer->defaultSize() : QSize();
}

QPixmap SvgPixmapCache::pixmap(const QString &path, const QSize &size, qreal devicePixelRatio)
{
    if (path.isEmpty() || size.isEmpty())
        return {};
    const QString key = QStringLiteral("tovix-svg:%1:%2x%3@%4")
                            .arg(path)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QSvgRenderer *renderer = rendererFor(path);
    if (!renderer->isValid())
        return {};
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer->render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

qreal SvgPixmapCache::densityOf(const QPainter &painter)
{
    return qMax(qreal(1), painter.deviceTransform().m11());
}
