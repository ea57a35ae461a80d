#include "skin/SkinFace.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

void SkinFace::paint(QPainter *painter, const QRectF &rect, Qt::Edges shared) const
{
    if (rect.isEmpty())
        return;
    // The outline falls on whole device pixels and is as many of them wide
    // on every side, also where a logical pixel is a pixel and a half. Each
    // edge is rounded to device pixels as the widget's clip is. The outline
    // of an edge `shared` with a neighbour that overlaps it by a logical
    // pixel lies where the neighbour's own outline starts, so that the seam
    // is one outline wide, not one and a half.
    const int w = borderWidth;
    QRectF outer = rect;
    QRectF inner = rect.adjusted(w, w, -w, -w);
    QRectF innermost = rect.adjusted(2 * w, 2 * w, -2 * w, -2 * w);
    const QTransform toDevice = painter->deviceTransform();
    if (toDevice.type() <= QTransform::TxScale && toDevice.isInvertible()) {
        const QRectF device = toDevice.mapRect(rect);
        const int width = borderWidth > 0 ? qMax(1, qRound(borderWidth * toDevice.m11())) : 0;
        const qreal right = shared & Qt::RightEdge ? qRound(device.right() - toDevice.m11()) + width
                                                   : qRound(device.right());
        const qreal bottom = shared & Qt::BottomEdge
                                 ? qRound(device.bottom() - toDevice.m22()) + width
                                 : qRound(device.bottom());
        const QRectF snapped(QPointF(qRound(device.left()), qRound(device.top())),
                             QPointF(right, bottom));
        const QTransform toLogical = toDevice.inverted();
        outer = toLogical.mapRect(snapped);
        inner = toLogical.mapRect(snapped.adjusted(width, width, -width, -width));
        innermost =
            toLogical.mapRect(snapped.adjusted(2 * width, 2 * width, -2 * width, -2 * width));
    }
    painter->save();
    painter->setPen(Qt::NoPen);
    // Straight edges fall on whole pixels; only the rounded corners need
    // smoothing.
    painter->setRenderHint(QPainter::Antialiasing, radius > 0);
    if (!face.isEmpty()) {
        if (face.size() == 1) {
            painter->setBrush(face.constFirst().second);
        } else {
            QLinearGradient gradient(outer.topLeft(), outer.bottomLeft());
            gradient.setStops(face);
            painter->setBrush(gradient);
        }
        if (radius > 0)
            painter->drawRoundedRect(outer, radius, radius);
        else
            painter->drawRect(outer);
    }
    const auto paintRing = [&](const QRectF &from, const QRectF &to, int fromRadius,
                               const QColor &colour) {
        if (borderWidth <= 0 || !colour.isValid() || colour.alpha() == 0)
            return;
        const qreal toRadius = qMax(0, fromRadius - borderWidth);
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addRoundedRect(from, fromRadius, fromRadius);
        ring.addRoundedRect(to, toRadius, toRadius);
        painter->fillPath(ring, colour);
    };
    paintRing(outer, inner, radius, border);
    paintRing(inner, innermost, qMax(0, radius - borderWidth), innerBorder);
    painter->restore();
}
