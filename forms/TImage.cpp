#include "forms/TImage.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TImage::setPicture(const QString &resourcePath)
{
    picture_ = resourcePath;
    renderer_.load(resourcePath);
    rendered_ = QPixmap();
    update();
}

void TImage::setCenter(bool center)
{
    center_ = center;
    update();
}

QSize TImage::pictureSize() const
{
    return renderer_.isValid() ? renderer_.defaultSize() : QSize();
}

QRect TImage::pictureRect() const
{
    const QSize size = pictureSize();
    if (!center_)
        return QRect(QPoint(0, 0), size);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void TImage::render(qreal devicePixelRatio)
{
    const QSize size = pictureSize();
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer_.render(&painter, QRectF(QPointF(0, 0), size));
    rendered_ = pixmap;
}

void TImage::paintEvent(QPaintEvent *)
{
    if (!renderer_.isValid())
        return;
    QPainter painter(this);
    // The device transform carries the density of whatever is painted on:
    // the screen, or a denser pixmap the window is rendered into.
    const qreal ratio = qMax(qreal(1), painter.deviceTransform().m11());
    if (rendered_.isNull() || !qFuzzyCompare(rendered_.devicePixelRatio(), ratio))
        render(ratio);
    painter.drawPixmap(pictureRect(), rendered_);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}
