/*
 * Shows a plain-text caption, at its own line breaks or reflowed to a wrap width, and can size
 * itself to it. A new caption, wrap width or font first renews reflowed_ and then calls
 * fitToText(), which waits for showEvent() while the label is hidden. measurement() remembers
 * sizes by width until text, font or alignment change, with the text layout behind them.
 * paintEvent() draws from that layout when it still matches, from painted_ otherwise, and leaves
 * what paintsOwnLayout() refuses to QLabel or the style.
 */
#include "forms/TLabel.h"

#include "forms/FocusRing.h"
#include "skin/TsSkinStyle.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>

#include <cmath>
#include <utility>

namespace {

// Lines of text that does not wrap are laid out this wide, as the painter
// lays out text it draws in a rectangle.
constexpr qreal unlimitedLine = 0x01000000;

// A caption whose text holds several variants for the painter to choose from.
constexpr char16_t lengthVariants = 0x9c;

// Where text of `extent` stands when the painter draws it in `rect`.
QRectF layoutBounds(const QRectF &rect, int flags, const QSizeF &extent)
{
    // Without a bottom, right or centre flag the text stays at the top left. Text larger than the
    // rectangle gets a negative offset: centred, 24 high in 20, it starts 2 above the top.
    QPointF offset;
    if (flags & Qt::AlignBottom)
        offset.ry() = rect.height() - extent.height();
    else if (flags & Qt::AlignVCenter)
        offset.ry() = (rect.height() - extent.height()) / 2;
    if (flags & Qt::AlignRight)
        offset.rx() = rect.width() - extent.width();
    else if (flags & Qt::AlignHCenter)
        offset.rx() = (rect.width() - extent.width()) / 2;
    return QRectF(rect.topLeft() + offset, extent);
}

} // namespace

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
}

TLabel::~TLabel() = default;

void TLabel::setAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    fitToText();
}

int TLabel::fontHeight() const
{
    // Heights are reported negative whichever sign was set: 13 and -13 both give a pixel size of
    // 13 and read back as -13.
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
    // Reads the new text, so it has to follow setText(). paintEvent() prefers reflowed_ to text(),
    // so a stale one would show the old caption.
    reflowed_ = reflowedFor(wrapWidth_);
    fitToText();
}

QSize TLabel::textSize() const
{
    return textSize(wrapWidth_);
}

QSize TLabel::textSize(int width) const
{
    return measurement(width).size;
}

const TLabel::Measurement &TLabel::measurement(int width) const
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
    const QString reflowed = reflowedFor(width);
    // Where nothing reflows, the caption is measured as it is, once.
    if (width > 0 && reflowed.isNull()) {
        // A copy, not a reference: measurement(0) returns an entry inside measured_, and the
        // insert below may move the entries. The call goes only one level deep, as width 0 never
        // gets here.
        const Measurement unwrapped = measurement(0);
        return *measured_.insert(width, unwrapped);
    }
    // What QLabel's size hint gives for plain, unwrapped text with no margin,
    // in one layout instead of several.
    const int flags =
        int(alignment()) | Qt::TextExpandTabs | (reflowed.isNull() ? 0 : int(Qt::TextWordWrap));
    const QRect room = reflowed.isNull() ? QRect(0, 0, 2000, 2000) : QRect(0, 0, width, 20000);
    const QString &caption = reflowed.isNull() ? text() : reflowed;
    Measurement measured;
    measured.layout = layOut(caption, flags, room.width());
    // toAlignedRect() rounds outwards, so alignment counts: an extent 57 wide gives 57
    // left-aligned, but centred in 2000 it spans 971.5 to 1028.5 and gives 58. Without laid-out
    // lines the font metrics measure instead.
    measured.size = measured.layout.lines
                        ? layoutBounds(room, flags, measured.layout.extent).toAlignedRect().size()
                        : QFontMetrics(font()).boundingRect(room, flags, caption).size();
    return *measured_.insert(width, measured);
}

// Null means that nothing has to reflow and text() is used as it is. For width 100, a paragraph
// whose widest line takes 80 keeps its line breaks, while one of 140 is joined into one line, to
// be wrapped when laid out.
QString TLabel::reflowedFor(int width) const
{
    if (width <= 0)
        return {};
    QStringList parts;
    bool changed = false;
    for (const Paragraph &paragraph : paragraphs()) {
        const bool fits = paragraph.widestLine <= width;
        parts << (fits ? paragraph.lines : paragraph.joined);
        changed = changed || !fits;
    }
    return changed ? parts.join(QLatin1String("\n\n")) : QString();
}

const QList<TLabel::Paragraph> &TLabel::paragraphs() const
{
    if (paragraphsKnown_ && text() == paragraphsText_ && font() == paragraphsFont_)
        return paragraphs_;
    const QFontMetrics metrics(font());
    QString caption = text();
    // The pair goes first: replacing lone carriage returns before it would turn each pair into two
    // line breaks, which read as a blank line and start a new paragraph.
    caption.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    caption.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Paragraphs part at blank lines, and keep them.
    static const QRegularExpression blankLines(QStringLiteral("\n[ \t]*\n"));
    paragraphs_.clear();
    for (const QString &paragraph : caption.split(blankLines)) {
        const QStringList lines = paragraph.split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString &line : lines)
            widest = qMax(widest, metrics.horizontalAdvance(line));
        paragraphs_.append({paragraph, lines.join(QLatin1Char(' ')), widest});
    }
    paragraphsKnown_ = true;
    paragraphsText_ = text();
    paragraphsFont_ = font();
    return paragraphs_;
}

void TLabel::setWrapWidth(int width)
{
    if (width == wrapWidth_)
        return;
    wrapWidth_ = width;
    reflowed_ = reflowedFor(width);
    fitToText();
    // The size may stay the same while the line breaks change, and then no resize would repaint
    // the label.
    update();
}

void TLabel::fitToText()
{
    if (!autoSize_)
        return;
    if (!isVisible()) {
        // Also reached while a parent window is hidden. The text is then not measured, and the
        // label keeps its old size until showEvent() settles it.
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
        // Line widths follow the font, so a paragraph that fitted may now have to wrap, or the
        // reverse. setFontHeight() gets here through setFont().
        reflowed_ = reflowedFor(wrapWidth_);
        fitToText();
    }
}

void TLabel::paintEvent(QPaintEvent *event)
{
    // As QLabel draws plain text, wrapped at words where it is reflowed.
    const int flags =
        int(alignment()) | Qt::TextExpandTabs | (reflowed_.isNull() ? 0 : int(Qt::TextWordWrap));
    const QString &caption = reflowed_.isNull() ? text() : reflowed_;
    if (paintsOwnLayout()) {
        const Layout *layout = nullptr;
        // A label of its measured size draws the lines it was measured with.
        if (autoSize_ && !sizePending_) {
            // Text wrapped at 200 whose longest line takes 187 leaves a label 187 wide. Its lines,
            // broken for 200, are drawn as they were measured; laying them out again at 187 could
            // break them elsewhere.
            const Measurement &measured = measurement(wrapWidth_);
            if (measured.layout.lines && measured.size == contentsRect().size() &&
                measured.layout.caption == caption && measured.layout.flags == flags)
                layout = &measured.layout;
            // The other widths a window tried keep their sizes only.
            for (auto it = measured_.begin(); it != measured_.end(); ++it)
                if (it.key() != qMax(0, wrapWidth_))
                    it->layout.lines.reset();
        }
        if (!layout) {
            const qreal lineWidth = contentsRect().width();
            // Unwrapped lines do not depend on the label's width and are stored with
            // unlimitedLine, so the width is compared only for wrapped text.
            const bool known = painted_.lines && painted_.caption == caption &&
                               painted_.flags == flags && painted_.font == font() &&
                               (!(flags & Qt::TextWordWrap) || painted_.lineWidth == lineWidth);
            if (!known)
                painted_ = layOut(caption, flags, lineWidth);
            layout = &painted_;
        }
        QPainter painter(this);
        paintLayout(&painter, contentsRect(), *layout);
    } else if (reflowed_.isNull()) {
        QLabel::paintEvent(event);
    } else {
        QPainter painter(this);
        style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), reflowed_,
                              foregroundRole());
    }
    if (hasFocus()) {
        QPainter painter(this);
        FocusRing::paint(this, &painter);
    }
}

// Asked by layOut() as well as paintEvent(), so a label is measured from a layout under the same
// conditions under which it is painted from one. A negative indent passes because QLabel takes it
// as none when there is no frame.
bool TLabel::paintsOwnLayout() const
{
    // Disabled text, text with lines across it, right-to-left text and
    // mnemonics are left to the style's own drawing; a label that takes the
    // focus or can be selected is drawn by QLabel through a text document.
    const QFont &f = font();
    const bool drawnAsDocument =
        focusPolicy() != Qt::NoFocus ||
        (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextEditable));
    // Only the skin's style draws text laid out beforehand.
    return qobject_cast<const TsSkinStyle *>(style()) && isEnabled() && !drawnAsDocument &&
           !text().isEmpty() && !f.underline() && !f.strikeOut() && !f.overline() &&
           layoutDirection() == Qt::LeftToRight && !text().isRightToLeft() &&
           !(alignment() & Qt::AlignJustify) && !buddy() && textFormat() == Qt::PlainText &&
           margin() == 0 && indent() <= 0 && frameWidth() == 0 &&
           !text().contains(QChar(lengthVariants));
}

TLabel::Layout TLabel::layOut(const QString &caption, int flags, qreal lineWidth) const
{
    Layout laidOut;
    laidOut.caption = caption;
    laidOut.font = font();
    laidOut.flags = flags;
    if (!paintsOwnLayout())
        return laidOut;
    const bool wraps = flags & Qt::TextWordWrap;
    lineWidth = wraps ? qMax<qreal>(0, lineWidth) : unlimitedLine;
    // The painter's own rules for text in a rectangle: line breaks start
    // lines, tabs are expanded only in left-aligned text, and each line
    // starts on a whole pixel.
    QString shown = caption;
    bool tabs = false;
    const bool expandTabs = (flags & Qt::TextExpandTabs) && (flags & Qt::AlignLeft);
    // Characters are swapped one for one in a copy, as QTextLayout starts a new line at a line
    // separator but not at a line feed. laidOut.caption keeps the original, which paintEvent()
    // compares.
    for (QChar &c : shown) {
        if (c == QLatin1Char('\r')) {
            c = QLatin1Char(' ');
        } else if (c == QLatin1Char('\n')) {
            c = QChar::LineSeparator;
        } else if (c == QLatin1Char('\t')) {
            if (expandTabs)
                tabs = true;
            else
                c = QLatin1Char(' ');
        }
    }
    const QFontMetricsF metrics(font());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    if (tabs)
        option.setTabStopDistance(qRound(metrics.horizontalAdvance(QLatin1Char('x')) * 8));
    auto layout = std::make_shared<QTextLayout>(shown, font());
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    const qreal leading = metrics.leading();
    // Starting at minus the leading puts the first line at 0. With ascent and descent of 14.3
    // together and no leading, the second line starts at 15 instead of 14.3, and two lines end at
    // 29.3.
    qreal height = -leading;
    qreal width = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = qMax(width, line.naturalTextWidth());
    }
    layout->endLayout();
    laidOut.lines = std::move(layout);
    laidOut.extent = QSizeF(width, height);
    laidOut.lineWidth = lineWidth;
    return laidOut;
}

void TLabel::paintLayout(QPainter *painter, const QRect &rect, const Layout &layout) const
{
    TsSkinStyle::LaidOutTextOption option;
    option.initFrom(this);
    // initFrom() sets the whole widget as the rectangle, so this has to come after it.
    option.rect = rect;
    option.layout = layout.lines.get();
    option.flags = layout.flags;
    option.role = foregroundRole();
    const QRectF bounds = layoutBounds(rect, layout.flags, layout.extent);
    option.top = bounds.y();
    option.clipped = !QRectF(rect).contains(bounds);
    style()->drawControl(TsSkinStyle::CE_LaidOutText, &option, painter, this);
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
    // A press of another button cancels: left down, right down, left up gives no click, because
    // the second press clears the flag.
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
