/*
 * Draws a push button whose glyph and caption form one block, aligned as a whole inside the
 * content area. The caption's layout is kept between calls; its width places the glyph, the
 * glyph's rectangle places the caption, and paintEvent draws from these same rectangles. The bevel
 * comes first, then glyph, caption and focus mark.
 */
#include "skin/TsBitBtn.h"

#include "skin/SvgPixmapCache.h"
#include "skin/TsSkinStyle.h"

#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QtMath>

namespace {
constexpr int contentMargin = 4;
constexpr int iconTextSpacing = 4;
} // namespace

TsBitBtn::TsBitBtn(QWidget *parent) : QPushButton(parent)
{
    // Enter presses the focused button, as in a dialog.
    setAutoDefault(true);
}

void TsBitBtn::setContentAlignment(Qt::Alignment alignment)
{
    contentAlignment_ = alignment;
    update();
}

QRect TsBitBtn::contentArea() const
{
    return rect().adjusted(contentMargin, 0, -contentMargin, 0);
}

void TsBitBtn::setGlyph(const QString &resourcePath)
{
    glyph_ = resourcePath;
    update();
}

QPixmap TsBitBtn::glyphPixmap(qreal devicePixelRatio) const
{
    return SvgPixmapCache::pixmap(glyph_, iconSize(), devicePixelRatio);
}

// Lays the caption out again only if the text differs from the last layout or a font change has
// marked it stale. The reference is to the button's own layout, which a later call may rebuild.
QTextLayout &TsBitBtn::laidOutCaption() const
{
    if (captionStale_ || caption_.text() != text()) {
        caption_.setText(text());
        caption_.setFont(font());
        caption_.setCacheEnabled(true);
        caption_.beginLayout();
        caption_.createLine();
        caption_.endLayout();
        captionStale_ = false;
    }
    return caption_;
}

int TsBitBtn::captionWidth() const
{
    QTextLayout &caption = laidOutCaption();
    return caption.lineCount() ? qRound(caption.lineAt(0).horizontalAdvance()) : 0;
}

void TsBitBtn::changeEvent(QEvent *event)
{
    // A new font leaves the text equal, so the comparison in laidOutCaption would miss it without
    // this mark.
    if (event->type() == QEvent::FontChange)
        captionStale_ = true;
    QPushButton::changeEvent(event);
}

QRect TsBitBtn::iconRect() const
{
    const QRect area = contentArea();
    const QSize iconSz = hasGlyph() ? iconSize() : QSize(0, 0);
    const int textWidth = captionWidth();
    // The gap counts only between a glyph and a text; with either missing there is none.
    const int spacing = !hasGlyph() || text().isEmpty() ? 0 : iconTextSpacing;
    const int blockWidth = iconSz.width() + spacing + textWidth;
    int left = area.left();
    // In a button 100 wide the area starts at 4 and is 92 wide; a 16-pixel icon, the gap of 4 and
    // 40 of text make 60, so the block starts at 4 + 16 = 20. A centred block wider than the area
    // starts at its left edge.
    if (contentAlignment_ & Qt::AlignHCenter)
        left = area.left() + qMax(0, (area.width() - blockWidth) / 2);
    else if (contentAlignment_ & Qt::AlignRight)
        left = area.right() + 1 - blockWidth;
    return QRect(QPoint(left, area.top() + (area.height() - iconSz.height()) / 2), iconSz);
}

QRect TsBitBtn::captionRect() const
{
    const QRect area = contentArea();
    const QRect iconArea = iconRect();
    const int spacing = !hasGlyph() || text().isEmpty() ? 0 : iconTextSpacing;
    // QRect::right() is the last column inside, hence the + 1: an icon at 20, 16 wide, ends at 35
    // and the caption starts at 40. Without a glyph the rectangle has no width and this gives its
    // left edge.
    const int left = iconArea.right() + 1 + spacing;
    const int textWidth = captionWidth();
    return QRect(left, area.top(), textWidth, area.height());
}

void TsBitBtn::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const bool sunken = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const QPoint shift =
        sunken ? QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                        style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this))
               : QPoint();
    if (hasGlyph()) {
        // Saved and restored so that the disabled glyph's opacity does not fade the caption too.
        painter.save();
        if (!isEnabled())
            painter.setOpacity(0.4);
        painter.drawItemPixmap(iconRect().translated(shift), Qt::AlignCenter,
                               glyphPixmap(SvgPixmapCache::densityOf(painter)));
        painter.restore();
    }
    // The caption as it was measured for the icon's place, drawn by the
    // skin's style; without the skin, as the style draws any text.
    QTextLayout &caption = laidOutCaption();
    const QRect area = captionRect().translated(shift);
    QPalette colours = palette();
    // An enabled button takes the active colours even in an inactive window.
    colours.setCurrentColorGroup(isEnabled() ? QPalette::Active : QPalette::Disabled);
    if (caption.lineCount() && qobject_cast<const TsSkinStyle *>(style())) {
        TsSkinStyle::LaidOutTextOption laidOut;
        laidOut.initFrom(this);
        laidOut.palette = colours;
        laidOut.rect = area;
        laidOut.layout = &caption;
        laidOut.flags = Qt::AlignLeft;
        // Centres the line by hand: 14 high in an area of 24, it starts 5 below the area's top.
        laidOut.top = area.top() + (area.height() - caption.lineAt(0).height()) / 2;
        laidOut.role = QPalette::ButtonText;
        painter.drawControl(TsSkinStyle::CE_LaidOutText, laidOut);
    } else if (caption.lineCount()) {
        painter.drawItemText(area, Qt::AlignLeft | Qt::AlignVCenter, colours, true, text(),
                             QPalette::ButtonText);
    }

    // The style marks focus: a skin on the button's face, the plain look with
    // a rectangle.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
