// Renders a vector picture at its own size (or the size given) and a
// whole-number pixel density, exactly as the program would render it at run
// time, and writes the pixels as they are held in memory, so that the
// program can show the common densities without parsing the picture or
// decoding an image format.
//   prerender <in.svg> <density> <out.pixels> [<width> <height>]
// The output is "TPIX", then width, height and density as 32-bit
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

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool numeric = args.size() == 4 || args.size() == 6;
    const int density = numeric ? args.at(2).toInt(&numeric) : 0;
    QSize size;
    if (numeric && args.size() == 6) {
        bool width = false;
        bool height = false;
        size = QSize(args.at(4).toInt(&width), args.at(5).toInt(&height));
        numeric = width && height && !size.isEmpty();
    }
    if (!numeric || density < 1) {
        std::fputs("usage: prerender <in.svg> <density> <out.pixels> [<width> <height>]\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        std::fprintf(stderr, "prerender: %s is not a picture\n", qPrintable(args.at(1)));
        return 1;
    }
    if (size.isEmpty())
        size = renderer.defaultSize();
    QImage image(size * density, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(density);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();

    QByteArray out("TPIX");
    put32(out, quint32(image.width()));
    put32(out, quint32(image.height()));
    put32(out, quint32(density));
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            put32(out, row[x]);
    }
    QFile file(args.at(3));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        std::fprintf(stderr, "prerender: cannot write %s\n", qPrintable(args.at(3)));
        return 1;
    }
    return 0;
}
