// Renders the application icon and the installer's pictures from the vector
// drawings, so that every platform shows the same picture at every size.
//   icon_tool png <in.svg> <size> <out.png>   one square PNG
//   icon_tool ico <in.svg> <out.ico>          the Windows icon: 16 to 64 px
//                                             in 32-bit colour, 32 px also in
//                                             256 colours, 256 px as PNG
//   icon_tool side <lettering.svg> <width> <height> <out.bmp>
//   icon_tool header <logo.svg> <width> <height> <out.bmp>
//                                             the installer's welcome/finish
//                                             and header pictures, 24-bit BMP
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>

namespace {

// The sizes Windows asks an icon for: the shell's small and large icons at
// 100 % to 200 %, and Explorer's extra-large view.
constexpr int icoSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
// Larger than this, an image goes into the icon as PNG (Vista and later).
constexpr int largestBitmap = 64;

bool renderInto(QPainter &painter, const QString &svg, const QRectF &where)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, where);
    return true;
}

QImage render(const QString &svg, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    return renderInto(painter, svg, QRectF(0, 0, size, size)) ? image : QImage();
}

// A drawing's own size, to keep its proportions.
QSizeF naturalSize(const QString &svg)
{
    const QSvgRenderer renderer(svg);
    return renderer.isValid() ? QSizeF(renderer.defaultSize()) : QSizeF();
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

QByteArray pngImage(const QImage &image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

struct IconImage
{
    QByteArray data;
    int size;
    int bits;
};

bool writeIco(const QString &svg, const QString &path)
{
    QList<IconImage> images;
    for (const int size : icoSizes) {
        const QImage image = render(svg, size);
        if (image.isNull())
            return false;
        if (size > largestBitmap) {
            images.append({pngImage(image), size, 32});
        } else {
            images.append({trueColourImage(image), size, 32});
            // For 256-colour displays and programs that read only the
            // classic icon.
            if (size == 32)
                images.append({paletteImage(image), size, 8});
        }
    }
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, quint16(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (const IconImage &image : images) {
        // 0 stands for 256 in a size, and for 256 or more in a colour count.
        out.append(char(image.size & 0xff)).append(char(image.size & 0xff));
        out.append('\0').append('\0');
        put16(out, 1);
        put16(out, quint16(image.bits));
        put32(out, quint32(image.data.size()));
        put32(out, offset);
        offset += quint32(image.data.size());
    }
    for (const IconImage &image : images)
        out.append(image.data);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

// The installer's pictures sit on its window, so they are opaque; NSIS
// loads 24-bit BMP files.
bool saveBitmap(const QImage &image, const QString &path)
{
    return image.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
}

// The welcome and finish pages' tall picture: the product's lettering, made
// for a light ground, on white shading to the logo's pale orange, over a
// band in the icon's tile colour.
bool writeSidePicture(const QString &lettering, int width, int height, const QString &path)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(1, QColor(0xfb, 0xdd, 0xbb));
    painter.fillRect(image.rect(), shade);
    const qreal band = height * 0.05;
    painter.fillRect(QRectF(0, height - band, width, band), QColor(0x2c, 0x34, 0x40));
    const QSizeF letters = naturalSize(lettering);
    if (letters.isEmpty())
        return false;
    const qreal lettersWidth = width * 0.9;
    const qreal lettersHeight = lettersWidth * letters.height() / letters.width();
    const QRectF lettersRect((width - lettersWidth) / 2, height * 0.3 - lettersHeight / 2,
                             lettersWidth, lettersHeight);
    if (!renderInto(painter, lettering, lettersRect))
        return false;
    painter.end();
    return saveBitmap(image, path);
}

// The other pages' header picture: the logo at the right of the white
// header, where the page's title leaves room.
bool writeHeaderPicture(const QString &logo, int width, int height, const QString &path)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const qreal margin = height * 0.1;
    const qreal side = height - 2 * margin;
    if (!renderInto(painter, logo, QRectF(width - margin - side, margin, side, side)))
        return false;
    painter.end();
    return saveBitmap(image, path);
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
    if (args.size() == 4 && args[1] == QLatin1String("ico"))
        return writeIco(args[2], args[3]) ? 0 : 1;
    if (args.size() == 6 && args[1] == QLatin1String("side"))
        return writeSidePicture(args[2], args[3].toInt(), args[4].toInt(), args[5]) ? 0 : 1;
    if (args.size() == 6 && args[1] == QLatin1String("header"))
        return writeHeaderPicture(args[2], args[3].toInt(), args[4].toInt(), args[5]) ? 0 : 1;
    std::fprintf(stderr, "usage: icon_tool png <svg> <size> <png> | ico <svg> <ico>\n"
                         "       | side <lettering> <width> <height> <bmp>\n"
                         "       | header <logo> <width> <height> <bmp>\n");
    return 2;
}
