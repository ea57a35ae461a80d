#pragma once

#include <QIcon>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QString>

// Vector pictures from the program's resources, shown from the renderings the
// build made at the common densities where they fit, scaled down from the next
// denser one between them, else rendered here through the vector image plugin,
// or scaled from the nearest rendering where that plugin is missing; either
// way once per size and pixel density, however many controls show it.
class SvgPixmapCache
{
public:
    // The densities the build rendered every picture at.
    static QList<qreal> renderedDensities();

    // The picture's own size; empty when `path` holds no picture.
    static QSize defaultSize(const QString &path);

    // The picture drawn into `size` logical pixels at `devicePixelRatio`.
    static QPixmap pixmap(const QString &path, const QSize &size, qreal devicePixelRatio);

    // An icon of the picture, to be drawn at `sizes`, made of its images at
    // densities 1 and 2 and those of the screens, so that it needs no vector
    // icon engine.
    static QIcon icon(const QString &path, const QList<QSize> &sizes);

    // The density a painter is drawing at: the screen's, or that of a denser
    // pixmap the widget is rendered into.
    static qreal densityOf(const QPainter &painter);
};
