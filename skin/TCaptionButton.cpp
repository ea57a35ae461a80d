/*
 * Paints a tool button in two passes: the style draws the face without icon or text, then a
 * 10-pixel symbol goes on top in the centre. The symbol is rendered from the button's current
 * state at each paint, and the last one is kept for symbolPixmap().
 */
#include "skin/TCaptionButton.h"

#include "skin/SvgPixmapCache.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {
constexpr int symbolSize = 10;

QStyle::StandardPixmap standardSymbol(const QString &symbol)
{
    if (symbol == QLatin1String("minimize"))
        return QStyle::SP_TitleBarMinButton;
    if (symbol == QLatin1String("maximize"))
        return QStyle::SP_TitleBarMaxButton;
    if (symbol == QLatin1String("restore"))
        return QStyle::SP_TitleBarNormalButton;
    // Any other name, an empty one included, gives the close symbol.
    return QStyle::SP_TitleBarCloseButton;
}
} // namespace

TCaptionButton::TCaptionButton(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
}

void TCaptionButton::setSymbol(const QString &symbol)
{
    if (symbol == symbol_)
        return;
    symbol_ = symbol;
    // Drops the old picture, so that symbolPixmap() is null until the new symbol is painted.
    symbolPixmap_ = QPixmap();
    update();
}

void TCaptionButton::renderSymbol(qreal devicePixelRatio)
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.iconSize = QSize(symbolSize, symbolSize);
    symbolPixmap_ = style()
                        ->standardIcon(standardSymbol(symbol_), &option, this)
                        .pixmap(option.iconSize, devicePixelRatio);
}

void TCaptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    // Asked for at every paint: the symbol can change with the state.
    renderSymbol(SvgPixmapCache::densityOf(painter));

    QStyleOptionToolButton option;
    initStyleOption(&option);
    // With these left in, the style would draw a label of its own beneath the symbol.
    option.icon = QIcon();
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const QPoint shift = isDown() ? QPoint(0, 1) : QPoint();
    // In a 30 x 20 button the symbol starts at (10, 5), and at (10, 6) while pressed.
    const QRect target(QPoint((width() - symbolSize) / 2, (height() - symbolSize) / 2) + shift,
                       QSize(symbolSize, symbolSize));
    painter.drawPixmap(target, symbolPixmap_);
}
