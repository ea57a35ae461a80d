#include "skin/SvgPixmapCache.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QXmlStreamReader>
#include <QtEndian>

namespace {

constexpr qsizetype pixelsHeaderSize = 16;

// Where the build put the picture at `path` rendered at a whole density, at
// its own size or at `size`.
QString prerenderedPath(const QString &path, int density, const QSize &size = QSize())
{
    // ":/banner.svg" -> ":/prerendered/banner.svg@2x.pixels",
    // ":/app-icon.svg" at 16 x 16 -> ":/prerendered/app-icon.svg-16x16@1x.pixels"
    const QString sized =
        size.isEmpty() ? QString() : QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
    return QStringLiteral(":/prerendered") + path.mid(1) + sized + QLatin1Char('@') +
           QString::number(density) + QStringLiteral("x.pixels");
}

// The pixel size a build rendering gives in its header; empty when `bytes`
// is no rendering.
QSize storedSize(const uchar *bytes, qint64 length)
{
    if (!bytes || length < pixelsHeaderSize ||
        qstrncmp(reinterpret_cast<const char *>(bytes), "TPIX", 4) != 0)
        return {};
    const QSize size(int(qFromLittleEndian<quint32>(bytes + 4)),
                     int(qFromLittleEndian<quint32>(bytes + 8)));
    if (size.isEmpty() || length != pixelsHeaderSize + qint64(size.width()) * size.height() * 4)
        return {};
    return size;
}

// The picture as the build rendered it for this size and density, or a null
// image. The pixels are used where the program keeps them, with no format to
// decode and nothing to copy; a compressed rendering is passed over.
QImage prerendered(const QString &path, const QSize &size, qreal devicePixelRatio)
{
    const int density = qRound(devicePixelRatio);
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian || !path.startsWith(QLatin1String(":/")) ||
        (density != 1 && density != 2) || !qFuzzyCompare(devicePixelRatio, qreal(density)))
        return {};
    QResource resource(prerenderedPath(path, density));
    if (!resource.isValid() || storedSize(resource.data(), resource.size()) != size * density)
        resource.setFileName(prerenderedPath(path, density, size));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    const QSize stored = storedSize(resource.data(), resource.size());
    if (stored.isEmpty() || stored != size * density)
        return {};
    QImage image(resource.data() + pixelsHeaderSize, stored.width(), stored.height(),
                 qsizetype(stored.width()) * 4, QImage::Format_ARGB32_Premultiplied);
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

// A reader of the picture through the vector image plugin, which is loaded
// only when a picture has to be rendered here. The format is named and not
// probed: probing would load every image format plugin there is.
std::unique_ptr<QImageReader> vectorReader(const QString &path)
{
    auto reader = std::make_unique<QImageReader>(path, QByteArrayLiteral("svg"));
    reader->setAutoDetectImageFormat(false);
    return reader;
}

} // namespace

QSize SvgPixmapCache::defaultSize(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QResource rendering(prerenderedPath(path, 1));
    if (rendering.isValid() && rendering.compressionAlgorithm() == QResource::NoCompression) {
        const QSize stored = storedSize(rendering.data(), rendering.size());
        if (!stored.isEmpty())
            return stored;
    }
    const QSize declared = declaredSize(path);
    if (!declared.isEmpty())
        return declared;
    return vectorReader(path)->size();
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
    QImage image = prerendered(path, size, devicePixelRatio);
    if (image.isNull()) {
        const std::unique_ptr<QImageReader> reader = vectorReader(path);
        reader->setScaledSize(size * devicePixelRatio);
        image = reader->read();
        if (image.isNull())
            return {};
        image.setDevicePixelRatio(devicePixelRatio);
    }
    cached = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, cached);
    return cached;
}

QIcon SvgPixmapCache::icon(const QString &path, const QList<QSize> &sizes)
{
    QIcon icon;
    for (const QSize &size : sizes) {
        for (const qreal density : {1.0, 2.0}) {
            const QImage image = prerendered(path, size, density);
            if (image.isNull())
                return QIcon(path);
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

qreal SvgPixmapCache::densityOf(const QPainter &painter)
{
    return qMax(qreal(1), painter.deviceTransform().m11());
}
