// Renders a vector picture at its own size (or the size given) at each of
// the pixel densities given, exactly as the program's vector image plugin
// renders it at run time, and writes the pixels as they are held in memory,
// so that the program can show those densities without parsing the picture
// or decoding an image format, and without Qt SVG where it has none.
//   prerender <in.svg> <out> <density>[,<density>...] [<width> <height>]
// writes <out>@<density>x.pixels for each density ("1", "1.25", ...). Each
// file is "TPIX", then width, height and the density in hundredths as 32-bit
// little-endian numbers, then the premultiplied ARGB pixels, each a 32-bit
// little-endian number, row by row.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>

namespace {

void put32(QByteArray &out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), 4);
}

// As the image plugin does for a scaled read: the picture fills an image of
// the device size, with no device pixel ratio on the painter, so that the
// rounding of fractional densities is the same as at run time.
QImage render(QSvgRenderer &renderer, const QSize &deviceSize)
{
    QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), deviceSize));
    return image;
}

bool write(const QImage &image, qreal density, const QString &path)
{
    QByteArray out("TPIX");
    put32(out, quint32(image.width()));
    put32(out, quint32(image.height()));
    put32(out, quint32(qRound(density * 100)));
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            put32(out, row[x]);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool valid = args.size() == 4 || args.size() == 6;
    QList<qreal> densities;
    const QStringList densityArgs = valid ? args.at(3).split(QLatin1Char(',')) : QStringList();
    for (const QString &arg : densityArgs) {
        bool ok = false;
        const qreal density = arg.toDouble(&ok);
        valid = valid && ok && density > 0 && QString::number(density) == arg;
        densities << density;
    }
    QSize size;
    if (valid && args.size() == 6) {
        bool width = false;
        bool height = false;
        size = QSize(args.at(4).toInt(&width), args.at(5).toInt(&height));
        valid = width && height && !size.isEmpty();
    }
    if (!valid) {
        std::fputs("usage: prerender <in.svg> <out> <density>[,<density>...] [<width> <height>]\n",
                   stderr);
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        std::fprintf(stderr, "prerender: %s is not a picture\n", qPrintable(args.at(1)));
        return 1;
    }
    if (size.isEmpty())
        size = renderer.defaultSize();
    for (const qreal density : densities) {
        const QString path =
            args.at(2) + QLatin1Char('@') + QString::number(density) + QStringLiteral("x.pixels");
        if (!write(render(renderer, size * density), density, path)) {
            std::fprintf(stderr, "prerender: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
