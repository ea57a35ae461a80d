/*
 * Sums the channel differences pixel by pixel and averages them over the picture.
 */
#include "ImageDifference.h"

#include <QImage>
#include <QtGlobal>

double meanDifference(const QImage &a, const QImage &b)
{
    // Two null images have equal sizes, so isNull() is what keeps the division below from being by
    // zero.
    if (a.size() != b.size() || a.isNull())
        return 255;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) +
                   qAbs(qBlue(p) - qBlue(q)) + qAbs(qAlpha(p) - qAlpha(q));
        }
    }
    // A 10x1 picture with one red channel off by 40 gives 40 / 40 = 1.
    return sum / (4.0 * x.width() * x.height());
}
