#include "skin/SvgPixmapCache.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtEndian>

#include <memory>

namespace {

// Where the build put the picture at `path` rendered at a whole density.
QString prerenderedPath(const QString &path, int density)
{
    // ":/banner.svg" -> ":/prerendered/banner.svg@2x.pixels"
    return QStringLiteral(":/prerendered") + path.mid(1) + QLatin1Char('@') +
           QString::number(density) + QStringLiteral("x.pixels");
}

// The picture as the build rendered it for this size and density, or a null
// image. The pixels are used as they are stored, with no format to decode.
QImage prerendered(const QString &path, const QSize &size, qreal devicePixelRatio)
{
    const int density = qRound(devicePixelRatio);
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian || !path.startsWith(QLatin1String(":/")) ||
        (density != 1 && density != 2) || !qFuzzyCompare(devicePixelRatio, qreal(density)))
        return {};
    const QResource resource(prerenderedPath(path, density));
    if (!resource.isValid())
        return {};
    auto *data = new QByteArray(resource.uncompressedData());
    constexpr qsizetype headerSize = 16;
    const auto *header = reinterpret_cast<const uchar *>(data->constData());
    const QSize stored = data->size() >= headerSize && data->startsWith("TPIX")
                             ? QSize(int(qFromLittleEndian<quint32>(header + 4)),
                                     int(qFromLittleEndian<quint32>(header + 8)))
                             : QSize();
    if (stored != size * density ||
        data->size() != headerSize + qsizetype(stored.width()) * stored.height() * 4) {
        delete data;
        return {};
    }
    // The image keeps the bytes it was made on, and frees them with itself.
    QImage image(
        reinterpret_cast<uchar *>(data->data() + headerSize), stored.width(), stored.height(),
        qsizetype(stored.width()) * 4, QImage::Format_ARGB32_Premultiplied,
        [](void *bytes) { delete static_cast<QByteArray *>(bytes); }, data);
    image.setDevicePixelRatio(density);
    return image;
}

// The size the picture's outermost element gives, read without parsing the
// picture; empty when it gives none in plain numbers.
QSize declaredSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader reader(&file);
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
    }
    if (reader.name() != QLatin1String("svg"))
        return {};
    const auto length = [&reader](const char *name) {
        QStringView value = reader.attributes().value(QLatin1String(name));
        if (value.endsWith(QLatin1String("px")))
            value.chop(2);
        bool ok = false;
        const int number = value.toInt(&ok);
        return ok ? number : 0;
    };
    return QSize(length("width"), length("height"));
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
    const QSize declared = declaredSize(path);
    if (!declared.isEmpty())
        return declared;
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
    cached = QPixmap::fromImage(prerendered(path, size, devicePixelRatio));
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
        const QImage image = prerendered(path, size, density);
        if (image.isNull())
            return QIcon(path);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

qreal SvgPixmapCache::densityOf(const QPainter &painter)
{
    return qMax(qreal(1), painter.deviceTransform().m11());
}
