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

void TImage::paintEvent(QPaintEvent *)
{
    if (!renderer_.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());
    renderer_.render(&painter, QRectF(pictureRect()));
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
