#include "skin/SkinFace.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

void SkinFace::paint(QPainter *painter, const QRectF &rect) const
{
    if (rect.isEmpty())
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    // Straight edges fall on whole pixels; only the rounded corners need
    // smoothing.
    painter->setRenderHint(QPainter::Antialiasing, radius > 0);
    if (!face.isEmpty()) {
        if (face.size() == 1) {
            painter->setBrush(face.constFirst().second);
        } else {
            QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
            gradient.setStops(face);
            painter->setBrush(gradient);
        }
        if (radius > 0)
            painter->drawRoundedRect(rect, radius, radius);
        else
            painter->drawRect(rect);
    }
    if (borderWidth > 0 && border.isValid() && border.alpha() > 0) {
        const QRectF inner = rect.adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth);
        const qreal innerRadius = qMax(0, radius - borderWidth);
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addRoundedRect(rect, radius, radius);
        ring.addRoundedRect(inner, innerRadius, innerRadius);
        painter->fillPath(ring, border);
    }
    painter->restore();
}
