#include "skin/TCaptionBar.h"

#include "skin/SvgPixmapCache.h"
#include "skin/TCaptionButton.h"
#include "skin/TsSkinManager.h"

#include <QIcon>
#include <QPainter>
#include <QStyleOption>

namespace {

// The plain look keeps the default measures; a skin brings its own.
const SkinData &measures()
{
    static const SkinData plain;
    const SkinData *skin = TsSkinManager::activeSkin();
    return skin ? *skin : plain;
}

// The window icon is the application's for every window: render it once per
// pixel density, not once per caption bar.
QPixmap windowIconPixmap(const QIcon &icon, int size, qreal ratio)
{
    static QPixmap cached;
    static qint64 cachedKey = 0;
    if (cached.isNull() || !qFuzzyCompare(cached.devicePixelRatio(), ratio) ||
        cached.width() != qRound(size * ratio) || cachedKey != icon.cacheKey()) {
        cached = icon.pixmap(QSize(size, size), ratio);
        cachedKey = icon.cacheKey();
    }
    return cached;
}

} // namespace

TCaptionBar::TCaptionBar(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    minimizeButton_ = makeButton("minimizeButton", "minimize", tr("Свернуть"));
    maximizeButton_ = makeButton("maximizeButton", "maximize", tr("Развернуть"));
    closeButton_ = makeButton("closeButton", "close", tr("Закрыть"));
    closeButton_->setSkinSection(QStringLiteral("CAPTIONCLOSE"));
    connect(minimizeButton_, &QToolButton::clicked, this, &TCaptionBar::minimizeClicked);
    connect(maximizeButton_, &QToolButton::clicked, this, &TCaptionBar::maximizeClicked);
    connect(closeButton_, &QToolButton::clicked, this, &TCaptionBar::closeClicked);
}

TCaptionButton *TCaptionBar::makeButton(const char *name, const char *symbol,
                                        const QString &toolTip)
{
    auto *button = new TCaptionButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setSymbol(QString::fromLatin1(symbol));
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    const SkinData &m = measures();
    button->resize(m.captionButtonWidth, m.captionButtonHeight);
    return button;
}

void TCaptionBar::setCaption(const QString &caption)
{
    caption_ = caption;
    update();
}

void TCaptionBar::setMaximized(bool maximized)
{
    maximizeButton_->setSymbol(maximized ? QStringLiteral("restore") : QStringLiteral("maximize"));
    const QString name = maximized ? tr("Восстановить") : tr("Развернуть");
    maximizeButton_->setToolTip(name);
    maximizeButton_->setAccessibleName(name);
}

void TCaptionBar::setDialogStyle(bool dialog)
{
    dialog_ = dialog;
    minimizeButton_->setVisible(!dialog);
    maximizeButton_->setVisible(!dialog);
    update();
}

int TCaptionBar::preferredWidth() const
{
    QFont captionFont = font();
    captionFont.setBold(true);
    const SkinData &m = measures();
    const int buttons = dialog_ ? 1 : 3;
    return 3 * m.captionTextIndent + m.captionIconSize +
           QFontMetrics(captionFont).horizontalAdvance(caption_) +
           buttons * (m.captionButtonWidth + m.captionButtonSpacing) + m.captionButtonSpacing;
}

QRect TCaptionBar::iconRect() const
{
    const SkinData &m = measures();
    return QRect(m.captionTextIndent, (height() - m.captionIconSize) / 2, m.captionIconSize,
                 m.captionIconSize);
}

QRect TCaptionBar::textRect() const
{
    const SkinData &m = measures();
    const int left = iconRect().right() + 1 + m.captionTextIndent;
    // Where placeButtons() puts the leftmost button.
    const int buttons = dialog_ ? 1 : 3;
    const int buttonsLeft = width() - buttons * (m.captionButtonWidth + m.captionButtonSpacing);
    return QRect(left, 0, qMax(0, buttonsLeft - m.captionTextIndent - left), height());
}

void TCaptionBar::placeButtons()
{
    const SkinData &m = measures();
    const int top = (height() - m.captionButtonHeight) / 2;
    int left = width() - m.captionButtonSpacing - m.captionButtonWidth;
    for (TCaptionButton *button : {closeButton_, maximizeButton_, minimizeButton_}) {
        button->setGeometry(left, top, m.captionButtonWidth, m.captionButtonHeight);
        left -= m.captionButtonWidth + m.captionButtonSpacing;
    }
}

void TCaptionBar::resizeEvent(QResizeEvent *event)
{
    placeButtons();
    QWidget::resizeEvent(event);
}

QColor TCaptionBar::textColor(bool active) const
{
    if (const SkinData *skin = TsSkinManager::activeSkin())
        return active ? skin->activeCaptionText : skin->inactiveCaptionText;
    return active ? palette().color(QPalette::Active, QPalette::HighlightedText)
                  : palette().color(QPalette::Inactive, QPalette::Window);
}

void TCaptionBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool active = window()->isActiveWindow();
    if (TsSkinManager::activeSkin()) {
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    } else {
        const QColor start = active ? palette().color(QPalette::Active, QPalette::Highlight)
                                    : palette().color(QPalette::Inactive, QPalette::Dark);
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, start);
        gradient.setColorAt(1, start.lighter(150));
        painter.fillRect(rect(), gradient);
    }

    const QIcon icon = window()->windowIcon();
    if (!icon.isNull()) {
        const QRect target = iconRect();
        painter.drawPixmap(
            target, windowIconPixmap(icon, target.width(), SvgPixmapCache::densityOf(painter)));
    }

    QFont captionFont = font();
    captionFont.setBold(true);
    painter.setFont(captionFont);
    painter.setPen(textColor(active));
    const QRect area = textRect();
    const QString text = painter.fontMetrics().elidedText(caption_, Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
}
