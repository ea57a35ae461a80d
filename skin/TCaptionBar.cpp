#include "skin/TCaptionBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

namespace {
constexpr int buttonSize = 18;
constexpr int buttonGap = 2;
constexpr int textIndent = 6;
} // namespace

TCaptionBar::TCaptionBar(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_StyledBackground);

    minimizeButton_ = makeButton("minimizeButton", tr("Свернуть"));
    maximizeButton_ = makeButton("maximizeButton", tr("Развернуть"));
    closeButton_ = makeButton("closeButton", tr("Закрыть"));
    minimizeButton_->setIcon(style()->standardIcon(QStyle::SP_TitleBarMinButton));
    closeButton_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    updateButtons();

    connect(minimizeButton_, &QToolButton::clicked, this, [this] { window()->showMinimized(); });
    connect(maximizeButton_, &QToolButton::clicked, this, &TCaptionBar::toggleMaximized);
    connect(closeButton_, &QToolButton::clicked, this, [this] { window()->close(); });
}

QToolButton *TCaptionBar::makeButton(const char *name, const QString &toolTip)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(toolTip);
    button->setAutoRaise(false);
    button->setIconSize(QSize(10, 10));
    button->resize(buttonSize, buttonSize - 2);
    return button;
}

void TCaptionBar::setCaption(const QString &caption)
{
    caption_ = caption;
    update();
}

void TCaptionBar::updateButtons()
{
    const bool maximized = window()->isMaximized();
    maximizeButton_->setIcon(style()->standardIcon(maximized ? QStyle::SP_TitleBarNormalButton
                                                             : QStyle::SP_TitleBarMaxButton));
    maximizeButton_->setToolTip(maximized ? tr("Восстановить") : tr("Развернуть"));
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
    const int buttons = dialog_ ? 1 : 3;
    return 2 * textIndent + QFontMetrics(captionFont).horizontalAdvance(caption_) +
           buttons * (buttonSize + 2 * buttonGap);
}

void TCaptionBar::toggleMaximized()
{
    if (dialog_)
        return;
    QWidget *w = window();
    if (w->isMaximized())
        w->showNormal();
    else
        w->showMaximized();
}

void TCaptionBar::resizeEvent(QResizeEvent *event)
{
    const int top = (height() - closeButton_->height()) / 2;
    int left = width() - buttonGap - buttonSize;
    closeButton_->move(left, top);
    left -= buttonSize + 2 * buttonGap;
    maximizeButton_->move(left, top);
    left -= buttonSize;
    minimizeButton_->move(left, top);
    QWidget::resizeEvent(event);
}

void TCaptionBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool active = window()->isActiveWindow();
    const QPalette &pal = palette();
    const QColor start = active ? pal.color(QPalette::Active, QPalette::Highlight)
                                : pal.color(QPalette::Inactive, QPalette::Dark);
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, start.lighter(150));
    painter.fillRect(rect(), gradient);

    QFont captionFont = font();
    captionFont.setBold(true);
    painter.setFont(captionFont);
    painter.setPen(active ? pal.color(QPalette::Active, QPalette::HighlightedText)
                          : pal.color(QPalette::Inactive, QPalette::Window));
    const int buttonsLeft = dialog_ ? closeButton_->x() : minimizeButton_->x();
    const QRect textRect(textIndent, 0, buttonsLeft - 2 * textIndent, height());
    const QString text =
        painter.fontMetrics().elidedText(caption_, Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void TCaptionBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    QWidget *w = window();
    if (w->windowHandle() && w->windowHandle()->startSystemMove())
        return;
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - w->frameGeometry().topLeft();
}

void TCaptionBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    QWidget *w = window();
    if (w->isMaximized())
        return;
    w->move(event->globalPosition().toPoint() - dragOffset_);
    event->accept();
}

void TCaptionBar::mouseReleaseEvent(QMouseEvent *event)
{
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

void TCaptionBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
        toggleMaximized();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}
