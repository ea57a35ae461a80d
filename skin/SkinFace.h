#pragma once

#include <QColor>
#include <QGradientStops>
#include <Qt>

class QPainter;
class QRectF;

// How the skin draws one section in one state: an outline of some width,
// with a second tone of the same width inside it where one is given, the
// rounding of its corners, a face filled from top to bottom and the colour of
// its text and symbols. An invalid colour or an empty face draws nothing.
struct SkinFace
{
    QColor border;
    QColor innerBorder;
    int borderWidth = 0;
    int radius = 0;
    int padding = 0;
    QGradientStops face;
    QColor text;

    // The room the outline and the padding take on each side.
    int frameWidth() const { return (innerBorder.isValid() ? 2 : 1) * borderWidth + padding; }

    // `shared` names the right and bottom edges that a neighbour overlaps by
    // one logical pixel with an outline of its own.
    void paint(QPainter *painter, const QRectF &rect, Qt::Edges shared = {}) const;
};
