// Renders the application icon from its vector source.
//   icon_tool png <in.svg> <size> <out.png>   one square PNG
//   icon_tool ico <in.svg> <out.ico>          the Windows icon: two 32 x 32
//                                             images, 32-bit and 256 colours
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>

namespace {

QImage render(const QString &svg, int size)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return image;
}

void put16(QByteArray &out, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), 2);
}

void put32(QByteArray &out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), 4);
}

void putBitmapHeader(QByteArray &out, int size, int bitCount, int colours)
{
    put32(out, 40);
    put32(out, quint32(size));
    put32(out, quint32(size * 2)); // colour rows and mask rows
    put16(out, 1);
    put16(out, quint16(bitCount));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, quint32(colours));
    put32(out, 0);
}

// The AND mask: a set bit is a transparent pixel. Rows bottom-up, each padded
// to 32 bits.
void putMask(QByteArray &out, const QImage &image)
{
    const int stride = ((image.width() + 31) / 32) * 4;
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) < 128)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
}

QByteArray trueColourImage(const QImage &image)
{
    QByteArray out;
    putBitmapHeader(out, image.width(), 32, 0);
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y); // straight, not premultiplied
            out.append(char(qBlue(p))).append(char(qGreen(p))).append(char(qRed(p)));
            out.append(char(qAlpha(p)));
        }
    putMask(out, image);
    return out;
}

QByteArray paletteImage(const QImage &image)
{
    // Transparent pixels take palette entry 0 (black) and are masked out;
    // the opaque ones are reduced to the remaining 255 colours.
    QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    const QImage indexed =
        opaque.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QList<QRgb> table = indexed.colorTable();
    table.prepend(qRgb(0, 0, 0));
    while (table.size() < 256)
        table.append(qRgb(0, 0, 0));
    table.resize(256);

    QByteArray out;
    putBitmapHeader(out, image.width(), 8, 256);
    for (const QRgb colour : table)
        out.append(char(qBlue(colour)))
            .append(char(qGreen(colour)))
            .append(char(qRed(colour)))
            .append('\0');
    const int stride = ((image.width() + 3) / 4) * 4;
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x)
            row[x] = qAlpha(image.pixel(x, y)) < 128 ? char(0) : char(indexed.pixelIndex(x, y) + 1);
        out.append(row);
    }
    putMask(out, image);
    return out;
}

bool writeIco(const QImage &image, const QString &path)
{
    const QList<QPair<QByteArray, int>> images{{trueColourImage(image), 32},
                                               {paletteImage(image), 8}};
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, quint16(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (const auto &[data, bits] : images) {
        out.append(char(image.width())).append(char(image.height()));
        out.append(char(bits == 8 ? 0 : 0)).append('\0'); // 0 colours means 256 or more
        put16(out, 1);
        put16(out, quint16(bits));
        put32(out, quint32(data.size()));
        put32(out, offset);
        offset += quint32(data.size());
    }
    for (const auto &entry : images)
        out.append(entry.first);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("png")) {
        const QImage image = render(args[2], args[3].toInt());
        return !image.isNull() && image.save(args[4], "PNG") ? 0 : 1;
    }
    if (args.size() == 4 && args[1] == QLatin1String("ico")) {
        const QImage image = render(args[2], 32);
        return !image.isNull() && writeIco(image, args[3]) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: icon_tool png <svg> <size> <png> | ico <svg> <ico>\n");
    return 2;
}
