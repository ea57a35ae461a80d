#include "skin/SvgPixmapCache.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QtEndian>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <memory>

namespace {

// Where the build put the picture at `path` rendered at a whole density.
QString prerenderedPath(const QString &path, int density)
{
    // ":/banner.svg" -> ":/prerendered/banner.svg@2x.png"
    return QStringLiteral(":/prerendered") + path.mid(1) + QLatin1Char('@') +
           QString::number(density) + QStringLiteral("x.png");
}

// The pixel size in a PNG's header, without decoding it.
QSize pngSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = file.read(24);
    if (header.size() < 24 || !header.startsWith("\x89PNG\r\n\x1a\n") || header.mid(12, 4) != "IHDR")
        return {};
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    return QSize(int(qFromBigEndian<quint32>(bytes + 16)), int(qFromBigEndian<quint32>(bytes + 20)));
}

// The picture as the build rendered it, when it did for this size and
// density.
QPixmap prerendered(const QString &path, const QSize &size, qreal devicePixelRatio)
{
    const int density = qRound(devicePixelRatio);
    if (!path.startsWith(QLatin1String(":/")) || (density != 1 && density != 2) ||
        !qFuzzyCompare(devicePixelRatio, qreal(density)))
        return {};
    const QString file = prerenderedPath(path, density);
    if (pngSize(file) != size * density)
        return {};
    // The format is named and not probed: probing would load every image
    // format plugin there is.
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(density);
    return pixmap;
}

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
    const QSize prerenderedSize = pngSize(prerenderedPath(path, 1));
    if (!prerenderedSize.isEmpty())
        return prerenderedSize;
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
    cached = prerendered(path, size, devicePixelRatio);
    if (!cached.isNull()) {
        QPixmapCache::insert(key, cached);
        return cached;
    }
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

QIcon SvgPixmapCache::icon(const QString &path)
{
    const QSize size = defaultSize(path);
    QIcon icon;
    for (const qreal density : {1.0, 2.0}) {
        const QPixmap image = prerendered(path, size, density);
        if (image.isNull())
            return QIcon(path);
        icon.addPixmap(image);
    }
    return icon;
}

qreal SvgPixmapCache::densityOf(const QPainter &painter)
{
    return qMax(qreal(1), painter.deviceTransform().m11());
}
