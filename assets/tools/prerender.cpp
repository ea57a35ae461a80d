// Renders a vector picture at its own size and a whole-number pixel density
// into a PNG, exactly as the program would render it at run time, so that
// the program can show the common densities without parsing the picture.
//   prerender <in.svg> <density> <out.png>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool numeric = false;
    const int density = args.size() == 4 ? args.at(2).toInt(&numeric) : 0;
    if (!numeric || density < 1) {
        std::fputs("usage: prerender <in.svg> <density> <out.png>\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        std::fprintf(stderr, "prerender: %s is not a picture\n", qPrintable(args.at(1)));
        return 1;
    }
    const QSize size = renderer.defaultSize();
    QImage image(size * density, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(density);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    if (!image.save(args.at(3), "PNG")) {
        std::fprintf(stderr, "prerender: cannot write %s\n", qPrintable(args.at(3)));
        return 1;
    }
    return 0;
}
