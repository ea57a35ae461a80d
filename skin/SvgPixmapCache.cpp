#include "skin/SvgPixmapCache.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QScreen>
#include <QXmlStreamReader>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr qsizetype pixelsHeaderSize = 16;

// The densities the build rendered every picture at, in ascending order.
constexpr qreal densitiesRendered[] = {TOVIX_PICTURE_DENSITIES};

// Where the build put the picture at `path` rendered at `density`, at its own
// size or at `size`.
QString prerenderedPath(const QString &path, qreal density, const QSize &size = QSize())
{
    // ":/banner.svg" -> ":/prerendered/banner.svg@1.5x.pixels",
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

// The rendering the build stored under `file`, or a null image. The pixels
// are used where the program keeps them, with no format to decode and
// nothing to copy; a compressed rendering is passed over.
QImage stored(const QString &file)
{
    const QResource resource(file);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    const QSize size = storedSize(resource.data(), resource.size());
    if (size.isEmpty())
        return {};
    return QImage(resource.data() + pixelsHeaderSize, size.width(), size.height(),
                  qsizetype(size.width()) * 4, QImage::Format_ARGB32_Premultiplied);
}

bool usable(const QString &path)
{
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian && path.startsWith(QLatin1String(":/"));
}

// The picture as the build rendered it for this size and density, or a null
// image.
QImage prerendered(const QString &path, const QSize &size, qreal devicePixelRatio)
{
    if (!usable(path))
        return {};
    for (const qreal density : densitiesRendered) {
        if (!qFuzzyCompare(devicePixelRatio, density))
            continue;
        const QSize wanted = size * density;
        QImage image = stored(prerenderedPath(path, density));
        if (image.size() != wanted)
            image = stored(prerenderedPath(path, density, size));
        if (image.size() != wanted)
            return {};
        image.setDevicePixelRatio(density);
        return image;
    }
    return {};
}

// The picture at a density between two the build rendered it at, such as
// 110 %, scaled down smoothly from the next denser rendering of the same
// size; a null image above the densest one.
QImage scaledFromDenserRendering(const QString &path, const QSize &size, qreal devicePixelRatio)
{
    for (const qreal density : densitiesRendered) {
        if (density < devicePixelRatio)
            continue;
        const QImage rendering = prerendered(path, size, density);
        if (rendering.isNull())
            continue;
        // Bilinear, in the painter's fast path: shrinking by less than half
        // skips no source pixel, so it is as smooth as an area average here
        // at a fraction of its cost.
        QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Named in pixels, the source needs no density of its own: changing
        // it would copy the rendering out of the program's pages.
        painter.drawImage(QRectF(image.rect()), rendering, QRectF(rendering.rect()));
        painter.end();
        image.setDevicePixelRatio(devicePixelRatio);
        return image;
    }
    return {};
}

// The picture for a size or density the build did not render, scaled
// smoothly from the smallest rendering that is at least as large, or from
// the largest there is.
QImage scaledFromRendering(const QString &path, const QSize &size, qreal devicePixelRatio)
{
    if (!usable(path))
        return {};
    const QSize wanted = size * devicePixelRatio;
    QImage best;
    const auto better = [&wanted, &best](const QImage &candidate) {
        if (candidate.isNull())
            return false;
        if (best.isNull())
            return true;
        const auto covers = [&wanted](const QImage &image) {
            return image.width() >= wanted.width() && image.height() >= wanted.height();
        };
        const qint64 area = qint64(candidate.width()) * candidate.height();
        const qint64 bestArea = qint64(best.width()) * best.height();
        if (covers(candidate) != covers(best))
            return covers(candidate);
        return covers(candidate) ? area < bestArea : area > bestArea;
    };
    for (const qreal density : densitiesRendered) {
        for (const QImage &candidate : {stored(prerenderedPath(path, density)),
                                        stored(prerenderedPath(path, density, size))}) {
            if (better(candidate))
                best = candidate;
        }
    }
    if (best.isNull())
        return {};
    QImage image = best.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(devicePixelRatio);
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

QList<qreal> SvgPixmapCache::renderedDensities()
{
    return QList<qreal>(std::cbegin(densitiesRendered), std::cend(densitiesRendered));
}

QSize SvgPixmapCache::defaultSize(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QImage rendering = stored(prerenderedPath(path, 1));
    if (!rendering.isNull())
        return rendering.size();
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
    // Between the steps the build rendered at: as sharp as the vectors, and
    // it spares loading and running the vector renderer on such a screen.
    if (image.isNull())
        image = scaledFromDenserRendering(path, size, devicePixelRatio);
    if (image.isNull()) {
        const std::unique_ptr<QImageReader> reader = vectorReader(path);
        reader->setScaledSize(size * devicePixelRatio);
        image = reader->read();
        if (!image.isNull())
            image.setDevicePixelRatio(devicePixelRatio);
    }
    // Without the vector image plugin (Windows builds ship none).
    if (image.isNull())
        image = scaledFromRendering(path, size, devicePixelRatio);
    if (image.isNull())
        return {};
    cached = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, cached);
    return cached;
}

QIcon SvgPixmapCache::icon(const QString &path, const QList<QSize> &sizes)
{
    // The window system is handed every image of the icon, so each density
    // costs memory at every start: those of the screens there are, and 1 and
    // 2. Any other screen gets the nearest, scaled.
    QList<qreal> densities = {1, 2};
    for (const QScreen *screen : QGuiApplication::screens()) {
        const qreal density = screen->devicePixelRatio();
        if (std::none_of(densities.cbegin(), densities.cend(),
                         [density](qreal known) { return qFuzzyCompare(known, density); }))
            densities << density;
    }
    QIcon icon;
    for (const QSize &size : sizes) {
        for (const qreal density : std::as_const(densities)) {
            const QPixmap image = pixmap(path, size, density);
            if (!image.isNull())
                icon.addPixmap(image);
        }
    }
    return icon;
}

qreal SvgPixmapCache::densityOf(const QPainter &painter)
{
    return qMax(qreal(1), painter.deviceTransform().m11());
}
