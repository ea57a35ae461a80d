/*
 * Draws one picture in a widget and turns a mouse click or a press key into clicked(). Setting a
 * picture only stores its path and drops the old rendering; paintEvent() makes the new one through
 * SvgPixmapCache and keeps it. Key presses count only while something is connected to clicked().
 */
#include "forms/TImage.h"

#include "forms/FocusRing.h"
#include "skin/SvgPixmapCache.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TImage::setPicture(const QString &resourcePath)
{
    // Parsed when first needed: pictures of windows nobody opens cost nothing.
    picture_ = resourcePath;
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
    return SvgPixmapCache::defaultSize(picture_);
}

QRect TImage::pictureRect() const
{
    const QSize size = pictureSize();
    if (!center_)
        return QRect(QPoint(0, 0), size);
    // The spare room is halved and goes negative for a picture larger than the box: 30 wide in a
    // box of 20 starts at -5, so both sides are cut.
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal ratio = SvgPixmapCache::densityOf(painter);
    if (rendered_.isNull() || !qFuzzyCompare(rendered_.devicePixelRatio(), ratio))
        rendered_ = SvgPixmapCache::pixmap(picture_, pictureSize(), ratio);
    if (!rendered_.isNull())
        painter.drawPixmap(pictureRect(), rendered_);
    if (hasFocus())
        FocusRing::paint(this, &painter);
}

void TImage::keyPressEvent(QKeyEvent *event)
{
    if (isClickable() && FocusRing::isPressKey(event)) {
        event->accept();
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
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
    // Cleared before the signal goes out, so a slot that runs for long leaves no press behind.
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

bool TImage::isClickable() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&TImage::clicked));
}
