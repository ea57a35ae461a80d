#include "forms/TLabel.h"

#include "forms/FocusRing.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>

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
    reflowed_ = reflowedFor(wrapWidth_);
    fitToText();
}

QSize TLabel::textSize() const
{
    return textSize(wrapWidth_);
}

QSize TLabel::textSize(int width) const
{
    width = qMax(0, width);
    if (text() != measuredText_ || font() != measuredFont_ || alignment() != measuredAlignment_) {
        measured_.clear();
        measuredText_ = text();
        measuredFont_ = font();
        measuredAlignment_ = alignment();
    }
    const auto known = measured_.constFind(width);
    if (known != measured_.cend())
        return *known;
    // What QLabel's size hint gives for plain, unwrapped text with no margin,
    // in one layout instead of several.
    const QString reflowed = reflowedFor(width);
    const QSize size =
        reflowed.isNull()
            ? QFontMetrics(font())
                  .boundingRect(QRect(0, 0, 2000, 2000), int(alignment()) | Qt::TextExpandTabs,
                                text())
                  .size()
            : QFontMetrics(font())
                  .boundingRect(QRect(0, 0, width, 20000),
                                int(alignment()) | Qt::TextExpandTabs | Qt::TextWordWrap, reflowed)
                  .size();
    measured_.insert(width, size);
    return size;
}

QString TLabel::reflowedFor(int width) const
{
    if (width <= 0)
        return {};
    const QFontMetrics metrics(font());
    QString caption = text();
    caption.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    caption.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Paragraphs part at blank lines, and keep them.
    static const QRegularExpression blankLines(QStringLiteral("\n[ \t]*\n"));
    QStringList paragraphs = caption.split(blankLines);
    bool changed = false;
    for (QString &paragraph : paragraphs) {
        const QStringList lines = paragraph.split(QLatin1Char('\n'));
        const bool fits = std::all_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
            return metrics.horizontalAdvance(line) <= width;
        });
        if (!fits) {
            paragraph = lines.join(QLatin1Char(' '));
            changed = true;
        }
    }
    return changed ? paragraphs.join(QLatin1String("\n\n")) : QString();
}

void TLabel::setWrapWidth(int width)
{
    if (width == wrapWidth_)
        return;
    wrapWidth_ = width;
    reflowed_ = reflowedFor(width);
    fitToText();
    update();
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
    if (event->type() == QEvent::FontChange) {
        reflowed_ = reflowedFor(wrapWidth_);
        fitToText();
    }
}

void TLabel::paintEvent(QPaintEvent *event)
{
    if (reflowed_.isNull()) {
        QLabel::paintEvent(event);
    } else {
        // As QLabel draws plain text, wrapped at words.
        QPainter painter(this);
        style()->drawItemText(&painter, contentsRect(),
                              int(alignment()) | Qt::TextExpandTabs | Qt::TextWordWrap, palette(),
                              isEnabled(), reflowed_, foregroundRole());
    }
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
