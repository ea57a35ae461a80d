#include "forms/TLabel.h"

#include "forms/FocusRing.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
}

void TLabel::setAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    fitToText();
}

int TLabel::fontHeight() const
{
    return -font().pixelSize();
}

void TLabel::setFontHeight(int height)
{
    QFont f = font();
    f.setPixelSize(qAbs(height));
    setFont(f);
}

QColor TLabel::fontColor() const
{
    return palette().color(QPalette::WindowText);
}

void TLabel::setFontColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void TLabel::setCaption(const QString &caption)
{
    setText(caption);
    fitToText();
}

QSize TLabel::textSize() const
{
    // What QLabel's size hint gives for plain, unwrapped text with no margin,
    // in one layout instead of several.
    return QFontMetrics(font())
        .boundingRect(QRect(0, 0, 2000, 2000), int(alignment()) | Qt::TextExpandTabs, text())
        .size();
}

void TLabel::fitToText()
{
    if (!autoSize_)
        return;
    if (!isVisible()) {
        sizePending_ = true;
        return;
    }
    sizePending_ = false;
    resize(textSize());
}

void TLabel::showEvent(QShowEvent *event)
{
    if (sizePending_)
        fitToText();
    QLabel::showEvent(event);
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToText();
}

void TLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        FocusRing::paint(this, &painter);
    }
}

void TLabel::keyPressEvent(QKeyEvent *event)
{
    if (isClickable() && FocusRing::isPressKey(event)) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TLabel::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

bool TLabel::isClickable() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&TLabel::clicked));
}
